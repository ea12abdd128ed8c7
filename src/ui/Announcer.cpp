/*
 * Speaks a text through Qt's accessibility layer: announce() stores it and sends a name change and
 * then a show event, and the interface built by the installed factory answers a request for the
 * name from that stored text.
 */
#include "ui/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ui {

namespace {
class AnnouncerAccessible final : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const Announcer*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* announcerInterface(const QString& className, QObject* object)
{
    // The class name in Qt's meta-object includes the namespace, so this literal must follow a
    // renaming of either. Null leaves objects of other classes to the other factories.
    if (className == QLatin1String("ui::Announcer"))
        return new AnnouncerAccessible(static_cast<Announcer*>(object));
    return nullptr;
}
} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    // The static's initialiser runs at the first construction only, so further announcers do not
    // install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(announcerInterface);
        return true;
    }();
    (void)installed;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
}

void Announcer::announce(const QString& text)
{
    m_text = text;
    // A notification is read out when it shows; the name goes first, so that the reader that
    // asks on the show finds the new text.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    Q_EMIT announced(m_text);
}

void Announcer::paintEvent(QPaintEvent*) {}

} // namespace ui
