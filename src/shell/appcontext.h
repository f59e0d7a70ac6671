#pragma once

#include <QString>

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

    bool isViewer() const { return program == Program::Viewer; }
};

} // namespace shell
