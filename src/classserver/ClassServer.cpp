#include "classserver/ClassServer.h"

#include "classserver/SentTables.h"
#include "ladder/Ladder.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <map>

namespace {
// The server's numbers in its own notation, whatever this computer's locale.
double number(const std::string& text)
{
    return QString::fromStdString(text).toDouble();
}

struct AnswerGroup {
    double ability = 0.0;
    double right = 0.0;
    double count = 0.0;
};

// The kind's difficulty by the answers grouped by the ability the child had then: the same
// Newton's steps as the ladder's own, with each group weighed by its number of answers.
std::optional<Rating> difficultyOfGroups(const std::vector<AnswerGroup>& groups)
{
    Rating rating;
    double meanAbility = 0.0;
    for (const AnswerGroup& group : groups) {
        rating.count += static_cast<int>(group.count);
        rating.wrong += static_cast<int>(group.count - group.right);
        meanAbility += group.ability * group.count;
    }
    if (rating.count == 0 || rating.wrong == 0 || rating.wrong == rating.count)
        return std::nullopt;
    double d = meanAbility / rating.count;
    for (int step = 0; step < 100; ++step) {
        double surprise = 0.0;
        double slope = 0.0;
        for (const AnswerGroup& group : groups) {
            const double p = ladder::chanceRight(group.ability, d);
            surprise += group.right - p * group.count;
            slope += p * (1.0 - p) * group.count;
        }
        const double move = std::clamp(surprise / slope, -1.0, 1.0);
        d -= move;
        if (std::abs(move) < 1e-9)
            break;
    }
    rating.value = d;
    return rating;
}
} // namespace

ClassServer::ClassServer(const ServerAddress& address, ProgressStore& local,
                         const std::filesystem::path& localFile, ServerNotes notes,
                         const std::string& runStarted, std::chrono::milliseconds retry,
                         std::chrono::milliseconds recheck)
    : m_address(address), m_notes(std::move(notes)), m_local(local),
      m_sender(address, QString::fromStdString(localFile.string()), progressSentTables(runStarted),
               retry, recheck),
      m_store(local, [this] { m_sender.wake(); })
{
    // Queued: the sender's thread reports, the screens' thread tells.
    connect(&m_sender, &ServerSender::faultChanged, this, &ClassServer::faultChanged,
            Qt::QueuedConnection);
    m_store.setClassDifficulties([this] { return classDifficulties(); });
    m_sender.setOnConnected(
        [this](PgConnection& server, PgDeadline deadline) { fetchClassAnswers(server, deadline); });
    m_sender.start();
}

ClassServer::~ClassServer()
{
    // What the run wrote last (a series broken off by closing the program) goes now if the
    // server answers; the screens are gone by then.
    m_sender.finish();
}

std::string ClassServer::teacherUser() const
{
    const std::string computers = "_pc";
    const std::string& user = m_address.user;
    if (user.size() > computers.size() &&
        user.compare(user.size() - computers.size(), computers.size(), computers) == 0)
        return user.substr(0, user.size() - computers.size()) + "_leerkracht";
    return {};
}

std::optional<std::vector<KindDifficulty>> ClassServer::classDifficulties() const
{
    const std::lock_guard lock(m_kindsMutex);
    return m_classKinds;
}

// In the sender's thread: the server sums the class's answers per kind and ability, so that
// a class of many rows costs one short answer.
void ClassServer::fetchClassAnswers(PgConnection& server, PgDeadline deadline)
{
    const PgResult answer = server.run(
        "zommel_class_answers", "SELECT unit, ability, rights, answers FROM zommel_class_answers()",
        {}, deadline);
    if (!answer)
        return;
    std::map<std::string, std::vector<AnswerGroup>> kinds;
    for (int row = 0; row < answer.rows(); ++row)
        kinds[answer.text(row, 0)].push_back({number(answer.text(row, 1)),
                                              number(answer.text(row, 2)),
                                              number(answer.text(row, 3))});
    std::vector<KindDifficulty> out;
    for (const auto& [kind, groups] : kinds)
        if (const auto rating = difficultyOfGroups(groups))
            out.push_back({kind, *rating});
    const std::lock_guard lock(m_kindsMutex);
    m_classKinds = std::move(out);
}

void ClassServer::faultChanged(ServerFault fault)
{
    if (m_told || !needsTelling(fault))
        return;
    m_told = true;
    const std::string where =
        m_address.host.empty() || m_address.host.front() == '/' ? std::string() : m_address.host;
    if (m_notes)
        m_notes(serverFaultMessage(fault, where));
}
