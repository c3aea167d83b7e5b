/*
 * Shows the dialogs that connect and disconnect network shares through an external mount tool.
 * Each public function returns Cancelled at once when no tool is found. It then gathers a location
 * and credentials, or a share picked from the tool's mount list, in a modal dialog. runShareMount
 * starts a ShareMount through a callback and waits in a local event loop until the tool finishes
 * or the user cancels. The result is the tool's exit code or Cancelled.
 */
#include "app/networkdialogs.h"

#include "app/networkshares.h"
#include "platform/dialogplacement.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace NetworkDialogs {

namespace {

// Runs the tool to its end behind a busy dialog whose Cancel stops it.
int runShareMount(QWidget* owner, const QString& label,
                  const std::function<void(ShareMount&)>& begin) {
    ShareMount run(NetworkShares::mountTool());
    // A range of 0 to 0 makes the progress dialog a busy indicator. With a minimum duration of 500
    // ms, a run that ends sooner shows nothing.
    QProgressDialog busy(label, QStringLiteral("Cancel"), 0, 0, owner);
    busy.setWindowModality(Qt::WindowModal);
    busy.setMinimumDuration(500);
    QEventLoop loop;
    std::optional<int> result;
    // Both lambdas capture the loop and result by reference. That holds because the loop and
    // result outlive every path that reaches exec.
    QObject::connect(&run, &ShareMount::finished, &loop, [&](int exitCode) {
        result = exitCode;
        loop.quit();
    });
    // Cancel stops the tool and records Cancelled, whatever exit code it might still report.
    QObject::connect(&busy, &QProgressDialog::canceled, &loop, [&] {
        run.abort();
        result = Cancelled;
        loop.quit();
    });
    begin(run);
    // A tool that could not start may have said so already.
    if (!result)
        loop.exec();
    // Falls back to Cancelled if the loop ended without either signal recording a result.
    return result.value_or(Cancelled);
}

class ConnectDialog : public QDialog {
public:
    // OK stays disabled until the location holds something other than blanks. location() returns
    // the same text trimmed.
    explicit ConnectDialog(QWidget* owner) : QDialog(owner) {
        setWindowTitle(QStringLiteral("Map Network Drive"));
        m_location.setPlaceholderText(QStringLiteral("smb://server/share"));
        m_password.setEchoMode(QLineEdit::Password);
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("&Location:"), &m_location);
        form->addRow(QStringLiteral("&User name:"), &m_user);
        form->addRow(QStringLiteral("&Domain:"), &m_domain);
        form->addRow(QStringLiteral("&Password:"), &m_password);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
        ok->setEnabled(false);
        // Enter never cancels: with no location it does nothing.
        ok->setDefault(true);
        connect(&m_location, &QLineEdit::textChanged, ok,
                [ok](const QString& text) { ok->setEnabled(!text.trimmed().isEmpty()); });
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addWidget(buttons);
        setMinimumWidth(360);
        centreOnMainWindow(this, owner);
    }

    QString location() const { return m_location.text().trimmed(); }
    ShareMount::Credentials credentials() const {
        // The user, domain and password are passed as typed, untrimmed.
        return {m_user.text(), m_domain.text(), m_password.text()};
    }

private:
    QLineEdit m_location;
    QLineEdit m_user;
    QLineEdit m_domain;
    QLineEdit m_password;
};

class DisconnectDialog : public QDialog {
public:
    // With an empty list, the label says no drive is connected and OK stays disabled, so only
    // Cancel closes the dialog. Otherwise the first share is preselected, and a double-click
    // accepts.
    DisconnectDialog(const QStringList& shares, QWidget* owner) : QDialog(owner) {
        setWindowTitle(QStringLiteral("Disconnect Network Drive"));
        auto* label = new QLabel(shares.isEmpty() ? QStringLiteral("No network drive is connected.")
                                                  : QStringLiteral("&Network drives:"),
                                 this);
        label->setBuddy(&m_shares);
        m_shares.addItems(shares);
        m_shares.setCurrentRow(0);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!shares.isEmpty());
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(&m_shares, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label);
        layout->addWidget(&m_shares);
        layout->addWidget(buttons);
        setMinimumWidth(360);
        centreOnMainWindow(this, owner);
    }

    QString chosen() const {
        const QListWidgetItem* item = m_shares.currentItem();
        return item ? item->text() : QString();
    }

private:
    QListWidget m_shares;
};

// Runs the tool's mount list synchronously, waiting at most 10 seconds and killing it after that.
// Whatever standard output it produced is parsed into share names.
QStringList mountedShares(const QString& tool) {
    QProcess list;
    list.start(tool, {QStringLiteral("mount"), QStringLiteral("-l")});
    if (!list.waitForFinished(10000))
        list.kill();
    return NetworkShares::parseMountList(list.readAllStandardOutput());
}

} // namespace

int connectShare(QWidget* owner) {
    if (NetworkShares::mountTool().isEmpty())
        return Cancelled;
    ConnectDialog dialog(owner);
    if (dialog.exec() != QDialog::Accepted)
        return Cancelled;
    const QString location = dialog.location();
    const ShareMount::Credentials credentials = dialog.credentials();
    return runShareMount(owner, QStringLiteral("Connecting to %1...").arg(location),
                         [&](ShareMount& run) { run.mount(location, credentials); });
}

int disconnectShare(QWidget* owner) {
    const QString tool = NetworkShares::mountTool();
    if (tool.isEmpty())
        return Cancelled;
    DisconnectDialog dialog(mountedShares(tool), owner);
    // An accept with no current item is treated as Cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty())
        return Cancelled;
    const QString location = dialog.chosen();
    return runShareMount(owner, QStringLiteral("Disconnecting %1...").arg(location),
                         [&](ShareMount& run) { run.unmount(location); });
}

} // namespace NetworkDialogs
