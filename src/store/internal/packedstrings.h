#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <cstring>

namespace store {

// Many short strings packed one after another into a few large blocks, each string
// handed out as an ordinary QByteArray or QString that shares its block: a million
// records' names and texts take a few dozen heap blocks instead of two million, each with
// its own header and rounding. A block is freed with the last string made of it; a string
// that is changed gets a copy of its own first, as any shared Qt string does. Every string
// ends in a zero, as Qt's own do.
//
// One packer belongs to one thread; the strings it hands out go anywhere.
template <typename String, typename Unit>
class PackedStrings
{
public:
    // Strings longer than this get a heap block of their own: a block is not kept alive
    // by one large string, and its unused end stays small.
    static constexpr qsizetype packedUpTo = 16 * 1024;

    String add(const Unit* units, qsizetype size)
    {
        if (size > packedUpTo)
            return String(reinterpret_cast<const typename String::value_type*>(units), size);
        Unit* at = room(size);
        std::memcpy(at, units, std::size_t(size) * sizeof(Unit));
        return take(at, size);
    }

    // A string made elsewhere, put into a block (unless too long for one).
    String pack(const String& string)
    {
        if (string.size() > packedUpTo)
            return string;
        return add(reinterpret_cast<const Unit*>(string.constData()), string.size());
    }

protected:
    // Room for size units and the zero after them, at the end of the current block or
    // at the start of a new one.
    Unit* room(qsizetype size)
    {
        if (used_ + size + 1 > block_.size()) {
            block_ = String(blockUnits, Qt::Uninitialized);
            // The block's only owner for a moment: data() does not copy it. It is written
            // through this pointer from now on, only where no handed-out string lies.
            start_ = reinterpret_cast<Unit*>(block_.data());
            used_ = 0;
        }
        return start_ + used_;
    }

    // The string of size units at `at`, which room() gave; its zero is written here.
    String take(Unit* at, qsizetype size)
    {
        at[size] = Unit(0);
        typename String::DataPointer slice = block_.data_ptr(); // one more owner of the block
        slice.setBegin(reinterpret_cast<decltype(slice.data())>(at));
        slice.size = size;
        used_ += size + 1;
        return String(std::move(slice));
    }

private:
    static constexpr qsizetype blockUnits = qsizetype(2 * 1024 * 1024 / sizeof(Unit));

    String block_;
    Unit* start_ = nullptr;
    qsizetype used_ = 0;
};

using PackedBytes = PackedStrings<QByteArray, char>;

// Texts, decoded from UTF-8 straight into the block.
class PackedTexts : public PackedStrings<QString, char16_t>
{
public:
    QString addUtf8(QByteArrayView utf8)
    {
        if (utf8.size() > packedUpTo)
            return QString::fromUtf8(utf8);
        // UTF-16 never takes more units than UTF-8 takes bytes.
        char16_t* at = room(utf8.size());
        const QChar* end = decoder_.appendToBuffer(reinterpret_cast<QChar*>(at), utf8);
        return take(at, qsizetype(reinterpret_cast<const char16_t*>(end) - at));
    }

private:
    QStringDecoder decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

} // namespace store
