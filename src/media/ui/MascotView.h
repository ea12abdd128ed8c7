#pragma once

#include "media/AnimationCycle.h"
#include "media/DiskAnimationFiles.h"
#include "media/MascotPictures.h"
#include "media/ui/FrameDecoder.h"
#include "ui/DirectRepaint.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class Dialogs;
class QTimer;

// The animated mascot, imgAnimGif: the frames of one animated GIF stacked over element 0 and
// stepped through by tmrAnimGif. Place it where element 0 lies, on the screen's plain ground (it
// fills its rectangle with the palette's window colour beneath the frames); frames are drawn at the
// scale at which the file's logical screen fills the widget. Where the GIF has one vector picture
// per frame beside it (beertje1-01.svg, beertje1-02.svg, ... for beertje1.gif), each frame is
// drawn from that at the size shown instead, once per size, so that it stays sharp. Of each
// later frame only the part that differs from the first is kept, and a tick repaints only
// the part that changes: on an X11 screen straight to the screen where nothing covers it.
class MascotView final : public QWidget, private MascotPictures {
    Q_OBJECT
public:
    MascotView(Dialogs& dialogs, QWidget* parent);
    ~MascotView() override;

    // Cuts the GIF at `path` into frames and starts the cycle; a missing file gives a message.
    void loadAnimation(const std::string& path);

    // What tmrAnimGif does on each tick.
    void showNextFrame();

    const AnimationCycle& cycle() const { return m_cycle; }
    bool drawnFromVectors() const { return !m_vectorFiles.empty(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureOutcome setPicture(std::size_t element, const CutFrame& frame) override;
    void removePictures(std::size_t first) override;
    void applyTimer();
    // A vector frame at the size shown, laid on the ground: the whole picture for the first, for
    // a later one the part that differs from the first (rect in device pixels; empty where
    // nothing does).
    struct Patch {
        QRect rect;
        QImage picture;
    };
    void loadVectorFrames(const std::string& path);
    const Patch* vectorPatch(std::size_t element);
    std::size_t frontElement() const;
    QRect logicalRect(const QRect& device) const;
    // What shows the frame in `area`; none when there is nothing drawn to copy yet.
    std::vector<ui::DirectRepaint::Piece> vectorPieces(const QRect& area);
    // False when there is nothing drawn to copy yet.
    bool paintVectorFrames(QPainter& painter, const QRegion& region);
    void paintRasterFrames(QPainter& painter);

    DiskAnimationFiles m_files;
    AnimationCycle m_cycle;
    QTimer* m_frameTimer;
    std::vector<std::optional<DecodedFrame>> m_pictures; // by element
    qint64 m_decodedPixels = 0;                          // by the load under way
    std::vector<QString> m_vectorFiles;                  // by element; empty: none
    std::vector<std::optional<Patch>> m_patches;         // by element, at m_cacheSize
    QSize m_cacheSize;
    QColor m_cacheGround;
    ui::DirectRepaint m_direct{*this};
};
