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

private:
    QStringList texts_;
};

} // namespace store
