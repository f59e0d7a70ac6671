#pragma once

#include "store/language.h"

#include <QString>
#include <memory>

namespace shell {

class Shell;
class WindowRegistry;

enum class Program { Designer, Viewer }; // ledora, vudozur

// What every window is handed when it is made.
struct AppContext
{
    QString programFolder;
    Program program = Program::Designer;
    Shell* shell = nullptr;
    WindowRegistry* windows = nullptr;
    // The viewer's language table; none in ledora.
    std::shared_ptr<const store::LanguageTable> language;

    bool isViewer() const { return program == Program::Viewer; }

    // Interface text k of the language table, or english when there is no table or it
    // has no text k. Every text the viewer relabels is fetched through here, when its
    // window is made or shown or its message is asked.
    QString text(int k, const QString& english) const
    {
        if (language) {
            if (std::optional<QString> translated = language->text(k))
                return *translated;
        }
        return english;
    }
};

} // namespace shell
