/*
 * Creates the controls that show catalogue content and binds each one to a column. The column name
 * is stored in the "dataField" property, and ColunaDe reads it back. CarregaTexto and ImagemColuna
 * use that name to fetch the column's bytes from a dataset record. AbrePagina and FechaPagina show
 * and hide a page's tab in a QTabWidget.
 */
#include "ControlesConteudo.h"

#include "DocumentosConteudo.h"

#include "app/Visual.h"
#include "platform/RtfReader.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace conteudo {

QTextEdit *TextoConteudo(QWidget *pai, const char *nome, const QString &coluna)
{
    auto *t = new QTextEdit(pai);
    t->setObjectName(QLatin1String(nome));
    // This property is the only link between the control and its column.
    t->setProperty("dataField", coluna);
    t->setReadOnly(true);
    // The text is display only: no selection or editing, and viewport() is given the arrow cursor.
    t->setTextInteractionFlags(Qt::NoTextInteraction);
    t->setFrameShape(QFrame::NoFrame);
    t->setFocusPolicy(Qt::ClickFocus);
    t->setStyleSheet(QStringLiteral("QTextEdit { background: white; }"));
    t->setFont(visual::verdana(12));
    t->viewport()->setCursor(Qt::ArrowCursor);
    return t;
}

QLabel *ImagemConteudo(QWidget *pai, const char *nome, const QString &coluna)
{
    QLabel *img = visual::rotulo(pai, nome, QString());
    img->setProperty("dataField", coluna);
    img->setAlignment(Qt::AlignCenter);
    return img;
}

QLabel *RotuloConteudo(QWidget *pai, const char *nome, const QString &texto, bool grande)
{
    QLabel *l = visual::rotulo(pai, nome, texto);
    l->setFont(visual::verdana(grande ? 18 : 12, true));
    QPalette cor = l->palette();
    cor.setColor(QPalette::WindowText, grande ? visual::kAzul : QColor(80, 80, 80));
    l->setPalette(cor);
    return l;
}

QPushButton *BotaoConteudo(QWidget *pai, const char *nome, const QString &texto)
{
    QPushButton *b = visual::botaoInicio(pai, nome, texto);
    b->setMinimumHeight(30);
    return b;
}

QString ColunaDe(const QWidget *controle)
{
    return controle->property("dataField").toString();
}

void CarregaTexto(QTextEdit *texto, db::AbstractDataset *registro)
{
    const QByteArray bytes = BytesColuna(registro, ColunaDe(texto));
    // An empty column clears the control, so the previous record's text does not remain.
    if (bytes.isEmpty())
        texto->clear();
    else
        platform::RtfReader::read(bytes, texto->document());
}

QPixmap ImagemColuna(db::AbstractDataset *registro, const QString &coluna)
{
    QPixmap pix;
    const QByteArray bytes = BytesColuna(registro, coluna);
    // Bytes that fail to load leave a null pixmap, the same as an empty column.
    if (!bytes.isEmpty())
        pix.loadFromData(bytes);
    return pix;
}

bool TemTexto(const QTextEdit *texto)
{
    // Whitespace-only content counts as empty.
    return !texto->toPlainText().trimmed().isEmpty();
}

void AbrePagina(QTabWidget *paginas, QWidget *pagina, const std::function<void()> &aoMostrar,
                const std::function<void()> &contar)
{
    const int i = paginas->indexOf(pagina);
    if (i < 0)
        return;
    // contar runs only when the tab was hidden, so reopening a visible page is not counted again.
    if (!paginas->isTabVisible(i) && contar)
        contar();
    paginas->setTabVisible(i, true);
    pagina->show();
    // If the page is already current, aoMostrar is called directly. Otherwise the page is only
    // made current, and aoMostrar is not called here.
    if (paginas->currentWidget() == pagina)
        aoMostrar();
    else
        paginas->setCurrentWidget(pagina);
}

void FechaPagina(QTabWidget *paginas, QWidget *pagina)
{
    const int i = paginas->indexOf(pagina);
    if (i >= 0)
        paginas->setTabVisible(i, false);
    // The page is hidden even when it is not a tab of paginas.
    pagina->hide();
}

} // namespace conteudo
