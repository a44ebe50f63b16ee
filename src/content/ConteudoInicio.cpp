/*
 * Makes three labels of the home page clickable through one event filter. The constructor installs
 * the filter on each label that is not null. eventFilter turns a left-button release on a label
 * into that label's click handler. The handlers open the parameter table's link or document, a
 * support e-mail, or the privacy-policy address.
 */
#include "ConteudoInicio.h"

#include "DadosInstalacao.h"
#include "DocumentosConteudo.h"

#include "i18n/Traduz.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

ConteudoInicio::ConteudoInicio(QLabel *imgBtn, QLabel *imgTec, QLabel *Label10, db::AbstractDataset *tParam,
                               QObject *parent)
    : QObject(parent), m_imgBtn(imgBtn), m_imgTec(imgTec), m_label10(Label10), m_tParam(tParam)
{
    setObjectName(QStringLiteral("ConteudoInicio"));
    // Null labels are skipped, so any of the three may be absent.
    for (QLabel *l : {imgBtn, imgTec, Label10}) {
        if (l)
            l->installEventFilter(this);
    }
}

void ConteudoInicio::imgBtnClick()
{
    // contaOpcao is optional and, when set, receives option number 13.
    if (contaOpcao)
        contaOpcao(13);
    // Both column names carry the current language's suffix: "LINK" plus suffix and "PDF_BTN_LINK"
    // plus suffix.
    conteudo::AbreLinkOuDocumento(m_tParam, QStringLiteral("LINK") + SufixoIdioma(),
                                  QStringLiteral("PDF_BTN_LINK") + SufixoIdioma());
}

void ConteudoInicio::imgTecClick()
{
    const QString assunto =
        Traduz(QStringLiteral("(Especifique aqui a sua dúvida) - Catálogo Eletrônico TELKA"));
    // The subject is translated, then percent-encoded, so spaces and accented letters survive in
    // the mailto address.
    conteudo::AbreEndereco(QStringLiteral("mailto:") + conteudo::EmailSuporteTecnico() +
                           QStringLiteral("?subject=") +
                           QString::fromLatin1(QUrl::toPercentEncoding(assunto)));
}

void ConteudoInicio::Label10Click()
{
    conteudo::AbreEndereco(conteudo::EnderecoPoliticaPrivacidade());
}

bool ConteudoInicio::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        if (objeto == m_imgBtn)
            imgBtnClick();
        else if (objeto == m_imgTec)
            imgTecClick();
        else if (objeto == m_label10)
            Label10Click();
    }
    // The base filter returns false, so the release still reaches the label.
    return QObject::eventFilter(objeto, evento);
}
