#include "exercise/ui/ExerciseAccessibility.h"

#include "exercise/ui/CircleShape.h"
#include "exercise/ui/PictureButton.h"

#include <QAccessibleWidget>

namespace {

// A control that a screen reader can press as a click does.
template <typename Control> class PressableAccessible : public QAccessibleWidget {
public:
    PressableAccessible(Control* control, QAccessible::Role role) : QAccessibleWidget(control, role)
    {
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() && pressable())
            control()->press();
        else
            QAccessibleWidget::doAction(action);
    }

protected:
    Control* control() const { return static_cast<Control*>(widget()); }
    virtual bool pressable() const { return true; }
};

// A circle of a row is a picture; a choice is a button.
class CircleAccessible final : public PressableAccessible<CircleShape> {
public:
    explicit CircleAccessible(CircleShape* circle)
        : PressableAccessible(circle, QAccessible::Graphic)
    {
    }

    QAccessible::Role role() const override
    {
        return pressable() ? QAccessible::Button : QAccessible::Graphic;
    }

protected:
    bool pressable() const override { return control()->pressable(); }
};

// A switch (the music) is a check box that says whether it is on.
class PictureButtonAccessible final : public PressableAccessible<PictureButton> {
public:
    explicit PictureButtonAccessible(PictureButton* button)
        : PressableAccessible(button, QAccessible::Button)
    {
    }

    QAccessible::Role role() const override
    {
        return control()->isSwitch() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (control()->isSwitch()) {
            state.checkable = true;
            state.checked = control()->isOn();
        }
        return state;
    }
};

QAccessibleInterface* exerciseInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("CircleShape"))
        return new CircleAccessible(static_cast<CircleShape*>(object));
    if (className == QLatin1String("PictureButton"))
        return new PictureButtonAccessible(static_cast<PictureButton*>(object));
    // The picture beside the task's line is a picture, named after what it shows.
    if (className == QLatin1String("TaskPicture"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    // The main screen is a window to a screen reader, not a filler.
    if (className == QLatin1String("MainScreen"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void installExerciseAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(exerciseInterface);
        return true;
    }();
    (void)installed;
}
