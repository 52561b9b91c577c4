#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// The updater's application object: runs the setup program two seconds after
// it is made, follows how it ends and restarts the main program.
class UpdateApp : public QCoreApplication {
    Q_OBJECT

public:
    enum class Status : int {
        Starting = 0,
        Failed = 1,
        Started = 2,
        UpdateFinished = 3,
    };
    Q_ENUM(Status)

    UpdateApp(const QString& setupProgram, const QStringList& relaunchArguments);

signals:
    void statusChanged(Status status);

private slots:
    void launchSetup();
    void statusUpdate(Status status);
    void setupFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void processErrorOccurred(QProcess::ProcessError error);

private:
    void setStatus(Status newStatus);
    void relaunchKorvane();

    Status status = Status::Starting;
    QString setupProgram;
    QStringList relaunchArguments;
    std::unique_ptr<QProcess> process;
};
