/*
 * Serves as the scripted host for the engine tests. Each question is logged into requests and
 * answered with the next scripted answer. Status lines are logged and can fire one armed action,
 * which lets a test set a cancel flag partway through a run. onStatus or cancelAt has to be called
 * before the run starts.
 */
#include "scriptedhost.h"

void ScriptedHost::showStatus(const QString& text) {
    statuses.append(text);
    // The action is moved out and cleared before it runs, so it fires once only, a later matching
    // status does nothing, and the action may itself arm a new one.
    if (m_action && text == m_trigger) {
        auto action = std::move(m_action);
        m_action = nullptr;
        action();
    }
}

void ScriptedHost::reportFailure(const QString& message) {
    requests.append(QStringLiteral("failure ") + message);
}

void ScriptedHost::finished(const QString& status) {
    requests.append(QStringLiteral("finished ") + status);
}

ConflictAnswer ScriptedHost::askReplaceFile(const QString& existing, const QString& source) {
    requests.append(QStringLiteral("replace %1 %2").arg(existing, source));
    return next();
}

ConflictAnswer ScriptedHost::askMergeFolder(const QString& existing) {
    requests.append(QStringLiteral("merge ") + existing);
    return next();
}

ConflictAnswer ScriptedHost::askConfirmDelete(const QString& prompt) {
    requests.append(QStringLiteral("confirm ") + prompt);
    return next();
}

void ScriptedHost::cancelAt(const QString& name, std::atomic<int>& flag) {
    // The flag is captured by reference, so it must outlive the run.
    onStatus(name, [&flag] { flag = 1; });
}

void ScriptedHost::onStatus(const QString& name, std::function<void()> action) {
    m_trigger = name;
    m_action = std::move(action);
}

ConflictAnswer ScriptedHost::next() {
    // Once the script is used up, each further question is counted as unexpected and answered No,
    // so the run can still finish.
    if (m_answers.isEmpty()) {
        ++unexpectedQuestions;
        return ConflictAnswer::No;
    }
    return m_answers.takeFirst();
}
