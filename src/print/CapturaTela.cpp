/*
 * Grabs a screen rectangle or the whole screen, drawing the given widget when the screen cannot be
 * read. It delivers the image to the clipboard or writes it to a file as JPEG or bitmap. It also
 * opens a mail composer with an attachment and holds the replaceable save dialog. tela takes the
 * picture, grava writes it, and CapturaTela joins them, throwing std::runtime_error on either
 * failure.
 */
#include "CapturaTela.h"

#include "app/RotinasMensagens.h"
#include "i18n/Traduz.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QPixmap>
#include <QSaveFile>
#include <QScreen>
#include <QWidget>

#include <stdexcept>

namespace {

QPixmap tela(int left, int top, int right, int bottom, QWidget *janela)
{
    // The window's own screen is preferred; with no window or no screen, the primary screen is
    // used.
    QScreen *s = janela && janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    QPixmap p;
    if (s)
        p = left == -1 ? s->grabWindow(0) : s->grabWindow(0, left, top, right - left, bottom - top);
    // A null pixmap means the screen could not be read, so the widget renders itself instead.
    if (p.isNull() && janela)
        p = janela->grab();
    return p;
}

void grava(const QImage &imagem, const QString &arquivo)
{
    // The test is a substring match: "shot.jpg" and "a.JPG.bmp" both become JPEG, and "shot.png"
    // becomes a bitmap.
    const QByteArray formato = arquivo.toUpper().contains(QLatin1String("JPG")) ? "JPEG" : "BMP";
    QSaveFile saida(arquivo);
    const auto falha = [&](const QString &motivo) {
        return std::runtime_error(
            QStringLiteral("Não foi possível gravar a imagem em %1: %2").arg(arquivo, motivo).toStdString());
    };
    if (!saida.open(QIODevice::WriteOnly))
        throw falha(saida.errorString());
    QImageWriter escritor(&saida, formato);
    if (!escritor.write(imagem))
        throw falha(escritor.errorString());
    // Only commit moves the temporary file into place; throwing before it lets QSaveFile drop the
    // temporary.
    if (!saida.commit())
        throw falha(saida.errorString());
}

} // namespace

void CapturaTela(int left, int top, int right, int bottom, const QString &fileName, QWidget *janela)
{
    const QImage imagem = tela(left, top, right, bottom, janela).toImage();
    if (imagem.isNull())
        throw std::runtime_error("Não foi possível capturar a tela.");
    if (fileName.isEmpty()) {
        QApplication::clipboard()->setImage(imagem);
        return;
    }
    grava(imagem, fileName);
}

void EmailOutlook(const QString &address, const QString &subject, const QString &body,
                  const QString &attachment)
{
    if (platform::shell()->composeMail(address, subject, body, attachment))
        return;
    MostraErro(
        Traduz(QStringLiteral("Não foi possível abrir o Outlook para enviar o email. Verifique se o programa "
                              "está instalado e configurado corretamente.")),
        QStringLiteral("Atenção"));
}

std::function<QString(QWidget *, const QString &)> &DialogoSalvarImagem()
{
    // One static instance is returned by reference, so assigning to it changes every later call.
    static std::function<QString(QWidget *, const QString &)> dialogo = [](QWidget *pai,
                                                                           const QString &proposta) {
        return QFileDialog::getSaveFileName(pai, QString(), proposta,
                                            QStringLiteral("JPEG Image File (*.jpg)"));
    };
    return dialogo;
}
