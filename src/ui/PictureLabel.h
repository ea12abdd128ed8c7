#pragma once

#include <QLabel>

#include <memory>

class QSvgRenderer;

namespace ui {

// A picture stretched over its label. Drawn from the SVG beside the named file (beer3.svg beside
// beer3.gif) at the size shown, so that it stays sharp at any scale; where there is none, from
// the file itself, smoothly scaled. A file that cannot be read leaves the label empty.
class PictureLabel : public QLabel {
public:
    explicit PictureLabel(QWidget* parent = nullptr);
    ~PictureLabel() override;
    void setPicture(const QString& file);
    bool drawnFromVector() const { return m_vector != nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void renderVector();

    std::unique_ptr<QSvgRenderer> m_vector;
};

} // namespace ui
