#pragma once

#include "shell/appcontext.h"
#include "shell/window.h"

#include <QColor>

class QLineEdit;

namespace appearance {

// "Colori": 48 colour swatches for the field designer's background or text colour,
// a text box whose content can be copied to the clipboard, and the external colour
// tool. It closes however the user leaves it (close box, Escape, "&Copia in Memoria").
class ColourPalette : public shell::Window
{
    Q_OBJECT
public:
    enum class Target { None, Background, Text }; // the hidden T: "1", "2", anything else

    explicit ColourPalette(const shell::AppContext& context, QWidget* parent = nullptr);
    ~ColourPalette() override;

    void setTarget(Target target);
    Target target() const;

signals:
    // A swatch was clicked while a target is set; the designer applies it at once.
    void colourChosen(appearance::ColourPalette::Target target, const QColor& colour);

private:
    QWidget* buildSwatches();
    void applySwatch(const QColor& colour);
    void copyTextAndClose();
    void startColourTool();

    shell::AppContext context_;
    Target target_ = Target::None;
    QLineEdit* freeText_ = nullptr;
};

} // namespace appearance
