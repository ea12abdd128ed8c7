/*
 * Gives a label that shows its text as a picture an accessible interface through which a screen
 * reader can read that text. The first label built installs the factory, which Qt calls when it
 * wants the interface. The interface keeps no copy of the text but asks the label for it, and the
 * label announces each change.
 */
#include "ui/TextPicture.h"

#include <QAccessibleWidget>

#include <algorithm>

namespace ui {

namespace {
// The text as a static text with a text interface: a reader can go through it by line, word
// or letter, which a name or a description does not allow.
class TextPictureAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TextPictureAccessible(TextPicture* picture)
        : QAccessibleWidget(picture, QAccessible::StaticText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The base class knows nothing of the text interface added here, so without this branch a
        // reader would find no text to go through.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return m_cursor; }
    void setCursorPosition(int position) override
    {
        // The length itself is allowed, so the cursor may stand after the last letter: with 5
        // letters, 9 becomes 5 and -2 becomes 0.
        m_cursor = std::clamp(position, 0, characterCount());
    }
    QString text(int startOffset, int endOffset) const override
    {
        // An end before the start gives an empty string; a negative length would make mid() return
        // the whole rest.
        return readable().mid(startOffset, std::max(0, endOffset - startOffset));
    }
    int characterCount() const override { return static_cast<int>(readable().size()); }
    // The letters are not where a reader could point at them: the picture scrolls.
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

private:
    const QString& readable() const
    {
        return static_cast<const TextPicture*>(widget())->readableText();
    }

    int m_cursor = 0;
};

QAccessibleInterface* textPictureInterface(const QString& className, QObject* object)
{
    // The name must match the one Q_OBJECT records, namespace included, so renaming or moving the
    // class means changing it here.
    if (className == QLatin1String("ui::TextPicture"))
        return new TextPictureAccessible(static_cast<TextPicture*>(object));
    return nullptr;
}
} // namespace

TextPicture::TextPicture(QWidget* parent) : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(textPictureInterface);
        return true;
    }();
    (void)installed;
}

void TextPicture::setReadableText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    // Sent once m_text is new, as a reader answering the event reads it from the label.
    QAccessibleTextUpdateEvent changed(this, 0, QString(), m_text);
    QAccessible::updateAccessibility(&changed);
}

} // namespace ui
