/*
 * Keeps a role as a property on the widget, which a factory installed at the first call reads back
 * when Qt wants that widget's accessible interface.
 */
#include "ui/ScreenAccessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace ui {

namespace {
constexpr const char* kRoleProperty = "zommelAccessibleRole";

QAccessibleInterface* roleInterface(const QString& className, QObject* object)
{
    // Asked first with the widget's own class, which Qt's widgets do not know.
    if (!object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    const QVariant role = object->property(kRoleProperty);
    // A widget that was never given a role yields null, so Qt goes on to its other factories.
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
}
} // namespace

void exposeAs(QWidget* widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(roleInterface);
        return true;
    }();
    (void)installed;
    widget->setProperty(kRoleProperty, int(role));
}

} // namespace ui
