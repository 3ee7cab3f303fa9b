// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MDIfrmVelmora.h"
#include "app/frmHelp.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Shell.h"
#include "toolkit/modVelmora.h"

#include <QDir>
#include <QPointer>

// Help: the help page opened by the desktop, or by the built-in viewer when no program
// takes it.

namespace velmora::app
{

namespace
{

// What the user reads when the desktop could not open a document: the shell's result code
// (the codes of the Windows shell, which the Linux layer gives too) said in French, with
// the file and its folder. Empty for success, and for "no program for this type", which
// offers the built-in browser instead.
QString shellFailureText(int code, const QString& file, const QString& directory)
{
    const QString path = QDir::toNativeSeparators(QDir(directory).filePath(file));
    const QString folder = QDir::toNativeSeparators(directory);
    QString reason;
    switch (code) {
    case 0:
    case toolkit::kShellOutOfMemory:
        reason = QStringLiteral("la mémoire est insuffisante pour lancer le programme qui "
                                "l'affiche.");
        break;
    case toolkit::kShellFileNotFound:
        reason = QStringLiteral("le fichier %1 est introuvable.").arg(path);
        break;
    case toolkit::kShellPathNotFound:
        reason = QStringLiteral("le dossier %1 est introuvable.").arg(folder);
        break;
    case 5:
        reason = QStringLiteral("l'accès au fichier %1 est refusé.").arg(path);
        break;
    case toolkit::kShellBadVersion:
    case 11:
        reason = QStringLiteral("le programme associé aux pages HTML ne peut pas être lancé "
                                "sur ce système.");
        break;
    case 26:
        reason = QStringLiteral("le fichier %1 est bloqué par un autre programme.").arg(path);
        break;
    case 27:
        reason = QStringLiteral("l'association des pages HTML à un programme est "
                                "incomplète.");
        break;
    case 28:
    case 29:
    case 30:
        reason = QStringLiteral("le programme associé aux pages HTML n'a pas répondu.");
        break;
    case 32:
        reason = QStringLiteral("une bibliothèque du système nécessaire est introuvable.");
        break;
    default:
        // Above 32: done. Any other code below is a failure the system did not explain.
        if (code > 32 || code == toolkit::kShellNoAssociation)
            return {};
        reason = QStringLiteral("le système a refusé de l'ouvrir (code %1).").arg(code);
        break;
    }
    return QStringLiteral("L'aide ne peut pas être ouverte : ") + reason;
}

} // namespace

void MDIfrmVelmora::OuvrirFichier(const QString& file, const QString& directory,
    const QString& operation, const QString& parameters)
{
    // The desktop's opener may say only later that no program took the page.
    const QPointer<MDIfrmVelmora> self(this);
    const int result = toolkit::shellOpen(
        file, directory, operation, parameters, [self, file, directory](int code) {
            if (self)
                self->reportShellResult(code, file, directory);
        });
    reportShellResult(result, file, directory);
}

void MDIfrmVelmora::reportShellResult(int result, const QString& file, const QString& directory)
{
    if (result == toolkit::kShellNoAssociation) {
        AideIntegree();
        return;
    }
    const QString message = shellFailureText(result, file, directory);
    if (!message.isEmpty())
        ask(message, toolkit::kStyleOkInformation, QStringLiteral("Erreur"));
}

void MDIfrmVelmora::mnuHelp_Click()
{
    OuvrirFichier(QStringLiteral("aide.htm"),
        QDir(modVelmora::programFilesDirectory()).filePath(QStringLiteral("helpfiles")), QString(),
        QString());
}

void MDIfrmVelmora::AideIntegree()
{
    const int answer = ask(QStringLiteral("Impossibilité d'ouvrir l'aide HTML, aucun programme "
                                          "associé.Souhaitez-vous ouvrir l'aide HTML avec le "
                                          "navigateur intégré ?"),
        toolkit::kStyleYesNoCritical, QStringLiteral("Ouverture de l'aide"));
    if (answer != toolkit::kAnswerYes)
        return;
    if (!m_help) {
        m_help = new frmHelp(this);
        m_help->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

} // namespace velmora::app
