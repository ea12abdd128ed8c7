#pragma once

#include "classserver/ServerFault.h"

#include <QDialog>

#include <memory>

class ClassServer;
class QLabel;
class QLineEdit;
class QPushButton;
class TeacherClass;

// Asks the teacher's own login of her class (her password is never kept), then waits, with
// "bezig", while her class is copied from the server off the screens' thread. Accepted once
// the copy is there; "Alleen deze computer" shows this computer's children instead.
class TeacherLoginDialog final : public QDialog {
    Q_OBJECT
public:
    TeacherLoginDialog(ClassServer& server, ServerNotes notes, QWidget* parent = nullptr);
    ~TeacherLoginDialog() override;

    // After acceptance: her class, or null for this computer's own rows.
    std::unique_ptr<TeacherClass> takeClass();

private:
    void logIn();
    void loaded(ServerFault fault);

    ClassServer& m_server;
    ServerNotes m_notes;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QLabel* m_state = nullptr;
    QPushButton* m_logIn = nullptr;
    std::unique_ptr<TeacherClass> m_class;
};
