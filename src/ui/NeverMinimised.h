#pragma once

#include <QObject>

class QWidget;

namespace ui {

// Keeps a box or side window from being minimised: some window managers (openbox) offer
// minimise on every window whatever it asks for, and without a task bar nothing brings a
// minimised box back while it holds the keyboard. A window that was minimised is shown again
// at once and takes the keyboard back.
class NeverMinimised final : public QObject {
    Q_OBJECT
public:
    static void guard(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit NeverMinimised(QWidget* window);
};

} // namespace ui
