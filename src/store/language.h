#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace store {

// The viewer's interface texts: line k of its language file is text k. ledora has none
// and speaks its built-in English.
class LanguageTable
{
public:
    LanguageTable() = default;
    explicit LanguageTable(QStringList texts)
        : texts_(std::move(texts))
    {
    }

    // Text k, or nullopt when the file gave no line k.
    std::optional<QString> text(int k) const
    {
        if (k < 0 || k >= texts_.size())
            return std::nullopt;
        return texts_.at(k);
    }

    qsizetype size() const { return texts_.size(); }

private:
    QStringList texts_;
};

// The language a package speaks: the first line of Lang.ini in its folder, without the
// blanks and quotes around it, or "English" when the file is missing or that line is empty.
QString readLanguageName(const QString& programFolder);

// The table of the language that Lang.ini names, read from the file of that name in the
// same folder, found whatever its letter case. Every line is a text, blanks and empty
// lines included. No file (or a name that is no plain file name) gives an empty table,
// so every text stays in its built-in English.
LanguageTable loadLanguageTable(const QString& programFolder);

// A language name is a file name in the folder: no separators, not empty, not all dots.
bool isLanguageFileName(const QString& name);

// Qt's own texts (the Yes, No, OK and Cancel of message boxes) in the language a language
// file speaks: the file of Qt's translation, "qtbase_it.qm" for Italiano, below the
// program folder's Translations folder. Empty for English and for a language Qt has no
// translation of here.
QString qtTranslationFileName(const QString& languageName);
QString qtTranslationFile(const QString& programFolder, const QString& languageName);

} // namespace store
