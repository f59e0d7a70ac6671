#pragma once

#include <QByteArray>
#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <optional>

namespace shell {

// Decodes a picture by its content (a BMP under a ".jpg" name is still a BMP). One
// larger than `largest` in either direction is decoded scaled down to fit it, keeping
// its proportions, so that a huge picture never needs its full size in memory. A null
// image when the bytes hold no picture Qt can read, or a JPEG or BMP that was cut short.
QImage decodePicture(const QByteArray& bytes, QSize largest);

// An area that shows one picture drawn to its own size: stretched (as a photo or the
// desktop picture) or fitted whole (as a preview), inside its frame if it has one.
// Where a file is no picture, the area stays empty with a short notice, when one is given.
class PictureArea : public QFrame
{
    Q_OBJECT
public:
    enum class Fit { Stretch, KeepProportions };

    PictureArea(const QString& objectName, Fit fit, QWidget* parent);

    // What shows where the bytes are no picture; empty for nothing at all.
    void setUndecodableNotice(const QString& notice);

    // Shows the picture the bytes hold; nullopt (no file) leaves the area empty without a
    // notice. True when a picture is shown.
    bool showPictureFile(const std::optional<QByteArray>& bytes);
    void clear();

    bool hasPicture() const { return !picture_.isNull(); }
    QString notice() const { return shownNotice_; }
    // The picture as decoded, at most the size of the screen.
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize largestUsefulSize() const;
    QRect pictureRect() const;

    Fit fit_;
    QString undecodableNotice_;
    QString shownNotice_;
    QImage picture_;
    QPixmap drawn_; // the picture at the size last drawn
};

} // namespace shell
