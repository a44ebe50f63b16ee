#include "OfertaEmail.h"
#include "EmailUsuario.h"
#include "TfrmEmail.h"

#include "app/EstadoInicio.h"
#include "app/Globais.h"
#include "app/RotinasArquivos.h"

#include <exception>

namespace ofertaemail {

namespace {

// Line 0: the number of starts; line 1: "1" once the window was offered.
QString arquivo()
{
    return ArquivoEstado(QStringLiteral("EmailOferta.sis"));
}

} // namespace

bool DeveOferecer(int inicios, bool jaOferecido, bool bancoLocal, bool temEmailValido)
{
    return bancoLocal && !jaOferecido && !temEmailValido && inicios >= 2;
}

bool OfereceEmail(QWidget *janela)
{
    const int inicios = LerArquivoTexto(arquivo(), 0).trimmed().toInt() + 1;
    const bool jaOferecido = LerArquivoTexto(arquivo(), 1).trimmed() == QLatin1String("1");
    const bool oferecer = DeveOferecer(inicios, jaOferecido, BancoLocal(), !EmailUsuarioValido().isEmpty());
    try {
        // Remembered before it shows: a crash or kill during it still counts.
        GravarArquivoTexto(QString::number(inicios) + QStringLiteral("\r\n") +
                               QLatin1String(jaOferecido || oferecer ? "1" : "0"),
                           arquivo());
    } catch (const std::exception &) {
        return false; // cannot remember the answer: never ask
    }
    if (!oferecer)
        return false;
    TfrmEmail janelaEmail(janela);
    janelaEmail.exec();
    return true;
}

} // namespace ofertaemail
