/*
 * Logs a teacher in to the class server and keeps the dialog open until her class has loaded.
 * logIn() builds a TeacherClass from the typed name and password and starts its load; loaded()
 * then accepts the dialog or shows why it failed, ready for another try. m_class carries the
 * outcome, so a caller checks for Accepted before takeClass(), where null means this computer
 * only.
 */
#include "app/ui/TeacherLoginDialog.h"

#include "classserver/ClassServer.h"
#include "classserver/TeacherClass.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TeacherLoginDialog::TeacherLoginDialog(ClassServer& server, ServerNotes notes, QWidget* parent)
    : QDialog(parent), m_server(server), m_notes(std::move(notes))
{
    setWindowTitle("Aanmelden bij de klassenserver");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Meld u aan als leerkracht om de hele klas te zien.", this));
    auto* form = new QFormLayout;
    // Filled in from the computers' login: "groep3_pc" gives "groep3_leerkracht"; a login without
    // that ending leaves the field empty.
    m_user = new QLineEdit(QString::fromStdString(server.teacherUser()), this);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow("Naam:", m_user);
    form->addRow("Wachtwoord:", m_password);
    layout->addLayout(form);
    m_state = new QLabel(this);
    m_state->setWordWrap(true);
    layout->addWidget(m_state);
    auto* buttons = new QDialogButtonBox(this);
    m_logIn = buttons->addButton("Aanmelden", QDialogButtonBox::AcceptRole);
    QPushButton* here = buttons->addButton("Alleen deze computer", QDialogButtonBox::ActionRole);
    buttons->addButton("Annuleren", QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    m_logIn->setDefault(true);
    // The box's accepted signal stays unconnected, so this button starts a login without closing
    // the dialog.
    connect(m_logIn, &QPushButton::clicked, this, &TeacherLoginDialog::logIn);
    connect(here, &QPushButton::clicked, this, [this] {
        // This button also works during a load; dropping the class makes takeClass() return null.
        m_class.reset();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_password->setFocus();
}

// Defined here, where TeacherClass is complete, as the unique_ptr needs to delete it.
TeacherLoginDialog::~TeacherLoginDialog() = default;

std::unique_ptr<TeacherClass> TeacherLoginDialog::takeClass()
{
    return std::move(m_class);
}

void TeacherLoginDialog::logIn()
{
    // A second start would destroy the class still loading.
    if (m_class && m_class->loading())
        return;
    ServerAddress login = m_server.address();
    login.user = m_user->text().trimmed().toStdString();
    // The password lives in the copy's worker only, for as long as the view is open.
    m_class = std::make_unique<TeacherClass>(login, m_password->text().toStdString(),
                                             m_server.localStore(), m_notes);
    m_password->clear();
    // Each try has a new object, connected before load() so that its answer cannot be missed.
    connect(m_class.get(), &TeacherClass::loaded, this, &TeacherLoginDialog::loaded);
    m_state->setText("bezig");
    m_logIn->setEnabled(false);
    m_class->load();
}

void TeacherLoginDialog::loaded(ServerFault fault)
{
    m_logIn->setEnabled(true);
    if (fault == ServerFault::None) {
        accept();
        return;
    }
    // An empty host, or one that is a path, gives the message no server name.
    const std::string where =
        m_server.address().host.empty() || m_server.address().host.front() == '/'
            ? std::string()
            : m_server.address().host;
    const std::string text = needsTelling(fault)
                                 ? serverFaultMessage(fault, where, false)
                                 : "De klassenserver antwoordt nu niet; probeer het later "
                                   "opnieuw of kies \"Alleen deze computer\".";
    m_state->setText(QString::fromStdString(text));
    m_class.reset();
}
