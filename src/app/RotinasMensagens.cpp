/*
 * Shows the program's modal message and question boxes through the platform dialog call. Each
 * routine fixes the icon kind, caption and buttons, and the question routines turn the pressed
 * button into a bool. Error captions are replaced by a title built from the executable name and
 * file version when the caller passes "Erro".
 */
#include "RotinasMensagens.h"
#include "RotinasArquivos.h"

#include "i18n/Traduz.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>

using platform::DialogKind;

QString TituloErro()
{
    const QString programa = QCoreApplication::applicationFilePath();
    QString nome = QFileInfo(programa).fileName().toLower();
    if (nome.endsWith(QStringLiteral(".exe")))
        nome.chop(4);
    return Traduz(QStringLiteral("Erro")) + QStringLiteral(" (") + nome + QLatin1Char(' ') +
           VersaoArquivo(programa) + QLatin1Char(')');
}

void MostraErro(const QString &mensagem, const QString &titulo)
{
    // Any other caption is shown exactly as given.
    const QString caption =
        titulo.compare(QStringLiteral("Erro"), Qt::CaseInsensitive) == 0 ? TituloErro() : titulo;
    platform::messageBox(DialogKind::Error, caption, mensagem, platform::Ok, platform::Ok);
}

void MostraAviso(const QString &mensagem, const QString &titulo)
{
    platform::messageBox(DialogKind::Warning, titulo, mensagem, platform::Ok, platform::Ok);
}

void MostraInformacao(const QString &mensagem, const QString &titulo)
{
    platform::messageBox(DialogKind::Information, titulo, mensagem, platform::Ok, platform::Ok);
}

bool Confirma(const QString &mensagem, bool segundoBotaoPadrao)
{
    // segundoBotaoPadrao makes No the default, so Enter declines. Anything other than Yes,
    // including closing the box, returns false.
    return platform::messageBox(DialogKind::Question, QStringLiteral("Confirmação"), mensagem,
                                platform::Yes | platform::No,
                                segundoBotaoPadrao ? platform::No : platform::Yes) == platform::Yes;
}

bool ConfirmaOkCancela(const QString &mensagem, bool segundoBotaoPadrao)
{
    // Only OK returns true; Cancel or closing the box returns false.
    return platform::messageBox(DialogKind::Warning, QStringLiteral("Confirmação"), mensagem,
                                platform::Ok | platform::Cancel,
                                segundoBotaoPadrao ? platform::Cancel : platform::Ok) == platform::Ok;
}

bool ConfirmaTitulo(const QString &mensagem, const QString &titulo, int botoesExtras, bool segundoBotaoPadrao)
{
    const QString caption = titulo.isEmpty() ? QStringLiteral("Confirmação") : titulo;
    // Extra buttons are ORed into the Yes/No set. Pressing any of them returns false, like No.
    return platform::messageBox(DialogKind::Question, caption, mensagem,
                                platform::Yes | platform::No | botoesExtras,
                                segundoBotaoPadrao ? platform::No : platform::Yes) == platform::Yes;
}
