#pragma once

#include "exercise/TaskFamilies.h"

#include <QWidget>

// The small picture beside the line over the row that shows what to do: the same row once more
// under it (copy), the row going on (extend), the same kind of row in other colours (abstract),
// a frame round the piece that comes back and that piece under it (the unit). Painted at the
// size shown, so it is as sharp on a large screen as the circles beside it.
class TaskPicture : public QWidget {
    Q_OBJECT
public:
    explicit TaskPicture(QWidget* parent = nullptr);

    Task task() const { return m_task; }
    void setTask(Task task);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Task m_task = Task::Extend;
};
