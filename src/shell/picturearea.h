#pragma once

#include "shell/picturefile.h"

#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <atomic>
#include <memory>

namespace shell {

// An area that shows one picture drawn to its own size: stretched (as a photo or the
// desktop picture) or fitted whole (as a preview), inside its frame if it has one.
// Where a file is no picture, the area stays empty with a short notice, when one is given.
// Pictures are decoded off the window's thread, so a huge file never holds the window.
class PictureArea : public QFrame
{
    Q_OBJECT
public:
    enum class Fit { Stretch, KeepProportions };

    PictureArea(const QString& objectName, Fit fit, QWidget* parent);
    ~PictureArea() override;

    // What shows where the file is no picture; empty for nothing at all.
    void setUndecodableNotice(const QString& notice);

    // Starts showing the picture in the file; an empty path leaves the area empty without
    // a notice. A picture asked for before it is ready is dropped.
    void showPictureFile(const QString& path);
    void clear();

    bool isLoading() const { return loading_ != nullptr; }
    bool hasPicture() const { return !picture_.isNull(); }
    QString notice() const { return shownNotice_; }
    // The picture as decoded, at most the size of the screen.
    const QImage& picture() const { return picture_; }

signals:
    // The picture asked for last is shown, or its notice.
    void pictureShown();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void show(const DecodedPicture& decoded);
    QSize largestUsefulSize() const;
    QRect pictureRect() const;

    Fit fit_;
    QString undecodableNotice_;
    QString shownNotice_;
    QImage picture_;
    QPixmap drawn_;                             // the picture at the size last drawn
    std::shared_ptr<std::atomic_bool> loading_; // the decoding under way, to cancel it
};

} // namespace shell
