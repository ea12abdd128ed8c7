#pragma once

#include <QValidator>

namespace ui {

// One line of at most so many characters, counted as a child counts them: a letter with its
// accent or an emoji is one, however many UTF-16 units it takes, and is never cut in two. A
// line break or other control character (a pasted newline, a tab) is taken out; what would
// run past the limit at the end is left off, an insertion before the end that does not fit is
// refused.
class LineOfText final : public QValidator {
    Q_OBJECT
public:
    LineOfText(int maxCharacters, QObject* parent);

    State validate(QString& input, int& pos) const override;

private:
    int m_maxCharacters;
};

} // namespace ui
