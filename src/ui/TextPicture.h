#pragma once

#include <QLabel>
#include <QString>

namespace ui {

// A label that shows a text as a picture (drawn by the program, e.g. scrolling) and gives a
// screen reader the text itself: a static text with the whole text to read, not a picture.
class TextPicture final : public QLabel {
    Q_OBJECT

public:
    explicit TextPicture(QWidget* parent = nullptr);

    void setReadableText(const QString& text);
    const QString& readableText() const { return m_text; }

private:
    QString m_text;
};

} // namespace ui
