; Setup script template of a Ledora executable database. The builder writes ldr.iss
; from it, with the database's name, the program folder and the help file in place
; of the markers, and hands ldr.iss to the Inno Setup compiler.

[Setup]
AppName=[titolo]
AppVerName=[titolo]
AppPublisher=[appub]
AppPublisherURL=[sito]
AppSupportURL=[sito]
; The database writes its records beside its program, so it is installed per user,
; where the user may write.
PrivilegesRequired=lowest
DefaultDirName={autopf}\[titolo]
DefaultGroupName=[titolo]
UninstallDisplayIcon={app}\[titolo].exe
; The setup program is made in the Output folder, beside the package folder.
OutputDir=[app.path]\Output
OutputBaseFilename=[titolo_file]
Compression=lzma2
SolidCompression=yes

[Tasks]
Name: "desktopicon"; Description: "{cm:CreateDesktopIcon}"; GroupDescription: "{cm:AdditionalIcons}"

[Files]
Source: "[app.path]\Output\[navig]"; DestDir: "{app}"; Flags: ignoreversion
Source: "[app.path]\Output\[titolo]\*"; Excludes: "\[titolo].exe"; DestDir: "{app}"; Flags: ignoreversion recursesubdirs createallsubdirs

[Icons]
Name: "{group}\[titolo]"; Filename: "{app}\[titolo].exe"
Name: "{group}\Help"; Filename: "{app}\Help.txt"
Name: "{group}\{cm:UninstallProgram,[titolo]}"; Filename: "{uninstallexe}"
Name: "{autodesktop}\[titolo]"; Filename: "{app}\[titolo].exe"; Tasks: desktopicon

[Run]
Filename: "{app}\[titolo].exe"; Description: "{cm:LaunchProgram,[titolo]}"; Flags: nowait postinstall skipifsilent
