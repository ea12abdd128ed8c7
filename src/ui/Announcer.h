#pragma once

#include <QString>
#include <QWidget>

namespace ui {

// Says a short text to a screen reader when something changes away from the keyboard's place
// (a circle filled by a colour key): a notification, which Orca reads as it appears. Nothing
// to see; it stands in a corner of its parent, one pixel large.
class Announcer final : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& text);
    // The last text said.
    const QString& text() const { return m_text; }

Q_SIGNALS:
    // Told to the screen reader, as it was sent.
    void announced(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

} // namespace ui
