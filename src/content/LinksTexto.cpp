/*
 * Makes the web and mail addresses in rich texts clickable and keeps the caret out of those texts,
 * all through one event filter. Acompanha installs the filter on the text and its viewport and
 * stores the focus panel as a property of the text. Mouse moves over a viewport find the word
 * under the pointer, set the cursor shape and keep the link in FLinkAtual. A left-button release
 * then opens that link only while the hand shows. The cursor shape is the only state shared
 * between hovering and clicking.
 */
#include "LinksTexto.h"

#include "DocumentosConteudo.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHash>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

namespace {

const char *const kPainelFoco = "painelFoco";

QTextEdit *textoDoViewport(QObject *objeto)
{
    auto *w = qobject_cast<QWidget *>(objeto);
    // Mouse events arrive on the viewport, whose parent widget is the QTextEdit; any other object
    // yields null and is ignored.
    return w ? qobject_cast<QTextEdit *>(w->parentWidget()) : nullptr;
}

} // namespace

LinksTexto::LinksTexto(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("LinksTexto"));
}

void LinksTexto::Acompanha(QTextEdit *texto, QWidget *painelFoco)
{
    texto->setProperty(kPainelFoco, QVariant::fromValue<QObject *>(painelFoco));
    texto->viewport()->setMouseTracking(true);
    texto->viewport()->installEventFilter(this);
    texto->installEventFilter(this);
}

QString LinksTexto::PalavraEm(const QString &linha, int posicao)
{
    if (posicao < 0 || posicao > linha.size())
        return {};
    const int inicio = linha.lastIndexOf(QLatin1Char(' '), posicao - 1) + 1;
    int fim = linha.indexOf(QLatin1Char(' '), posicao);
    if (fim < 0)
        fim = int(linha.size());
    return fim > inicio ? linha.mid(inicio, fim - inicio) : QString();
}

QString LinksTexto::LinkDaPalavra(const QString &palavra)
{
    if ((palavra.contains(QLatin1String("http")) && palavra.contains(QLatin1String("://"))) ||
        palavra.contains(QLatin1String("www.")))
        return palavra;
    if (palavra.contains(QLatin1Char('@')) && palavra.contains(QLatin1Char('.')))
        return QStringLiteral("mailto:") + palavra;
    return {};
}

void LinksTexto::mAjudaMouseMove(QTextEdit *texto, const QPoint &posicao)
{
    QAbstractTextDocumentLayout *layout = texto->document()->documentLayout();
    // The mouse position is in viewport coordinates and the layout works in document coordinates,
    // so the scroll offsets are added: y 10 with the bar at 40 tests y 50.
    const QPointF noDocumento(posicao.x() + texto->horizontalScrollBar()->value(),
                              posicao.y() + texto->verticalScrollBar()->value());
    // ExactHit gives -1 when the pointer is over no character, such as blank space past a line's
    // end; the cursor is then left as it was.
    const int caractere = layout->hitTest(noDocumento, Qt::ExactHit);
    if (caractere < 0)
        return;
    // A line of the text ends at its paragraph's end (a line break inside a
    // paragraph shows as U+2028 and ends a word the same way).
    const QTextBlock bloco = texto->document()->findBlock(caractere);
    QString linha = bloco.text();
    linha.replace(QChar::LineSeparator, QLatin1Char(' '));
    const QString link = LinkDaPalavra(PalavraEm(linha, caractere - bloco.position()));
    if (link.isEmpty()) {
        texto->viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    // FLinkAtual changes only when a link is found, so it can hold an older link; mAjudaClick
    // guards against that by checking the cursor shape.
    FLinkAtual = link;
    texto->viewport()->setCursor(Qt::PointingHandCursor);
}

void LinksTexto::mAjudaClick(QTextEdit *texto)
{
    if (texto->viewport()->cursor().shape() == Qt::PointingHandCursor)
        conteudo::AbreEndereco(FLinkAtual);
}

bool LinksTexto::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::MouseMove:
        if (QTextEdit *texto = textoDoViewport(objeto))
            mAjudaMouseMove(texto, static_cast<QMouseEvent *>(evento)->position().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        if (QTextEdit *texto = textoDoViewport(objeto);
            texto && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton)
            mAjudaClick(texto);
        break;
    case QEvent::FocusIn:
        // mAjudaEnter, dbmUnivEnter.
        if (auto *painel = qobject_cast<QWidget *>(objeto->property(kPainelFoco).value<QObject *>()))
            painel->setFocus();
        break;
    default:
        break;
    }
    // The event is never consumed here, so the text still gets its normal handling.
    return QObject::eventFilter(objeto, evento);
}
