/*
 * Builds the translators' phrase list on the translation page and handles the panel clicks that
 * drive it. The constructor fills tabTraduz, filters mouse releases on the generate label and the
 * panel's Label32, and hides the page when its tab is asked to close. A left click on the generate
 * label runs geraLista. geraLista starts from the dictionary text stored in tParam's TRADUCAO
 * field, then appends through AdicionaFrase the window's texts grouped by kind, the report labels
 * and the fixed phrases. The result goes into the memo with its line count.
 */
#include "ListaFrases.h"

#include "FrasesFixas.h"
#include "TextosTela.h"
#include "Traduz.h"

#include "app/HomePanel.h"
#include "app/MainFrame.h"
#include "app/RotinasMensagens.h"
#include "app/TfrmPrincipal.h"
#include "db/TDM.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Returns true for an empty string, which AdicionaFrase rejects either way.
bool soDigitos(const QString &texto)
{
    for (const QChar c : texto)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

ListaFrases::ListaFrases(TfrmPrincipal *principal) : QObject(principal), m_principal(principal)
{
    setObjectName(QStringLiteral("ListaFrases"));
    criaPagina();

    QLabel *gerar = principal->Inicio->lblGerarTraducao;
    gerar->installEventFilter(this);
    // Label32 is looked up by name under pnlBase and may be absent; then its click is simply never
    // seen.
    m_fechaBase = principal->Inicio->pnlBase->findChild<QLabel *>(QStringLiteral("Label32"));
    if (m_fechaBase)
        m_fechaBase->installEventFilter(this);

    QTabWidget *paginas = principal->Moldura->pagPrincipal;
    connect(paginas, &QTabWidget::tabCloseRequested, this, [this, paginas](int indice) {
        // The close signal fires for any tab, so only the translation page's index is handled.
        if (paginas->widget(indice) == tabTraduz)
            tabTraduzClose();
    });
}

void ListaFrases::criaPagina()
{
    // The page must already exist under pagPrincipal; it is only filled here.
    tabTraduz = m_principal->Moldura->pagPrincipal->findChild<QWidget *>(QStringLiteral("tabTraduz"));
    // Nothing on this page is ever translated.
    tabTraduz->setProperty("tag", 1);
    auto *coluna = new QVBoxLayout(tabTraduz);
    coluna->setContentsMargins(12, 10, 12, 10);
    auto *titulo = new QLabel(QStringLiteral("Frases para tradução"), tabTraduz);
    titulo->setObjectName(QStringLiteral("lblTituloTraduz"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    titulo->setFont(negrito);
    mTextos = new QPlainTextEdit(tabTraduz);
    mTextos->setObjectName(QStringLiteral("mTextos"));
    mTextos->setLineWrapMode(QPlainTextEdit::NoWrap);
    mTextos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mTextos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblTotal = new QLabel(QStringLiteral("Total: 0"), tabTraduz);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    Button2 = new QPushButton(QStringLiteral("Copiar tudo"), tabTraduz);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button2, &QPushButton::clicked, this, &ListaFrases::Button2Click);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lblTotal);
    rodape->addStretch(1);
    rodape->addWidget(Button2);
    coluna->addWidget(titulo);
    coluna->addWidget(mTextos, 1);
    coluna->addLayout(rodape);
    // Tag 1 keeps the page's own captions out of both the translation pass and the phrase list.
    for (QObject *o : {static_cast<QObject *>(titulo), static_cast<QObject *>(mTextos),
                       static_cast<QObject *>(lblTotal), static_cast<QObject *>(Button2)})
        o->setProperty("tag", 1);
}

bool ListaFrases::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        if (objeto == m_principal->Inicio->lblGerarTraducao)
            lblGerarTraducaoClick();
        else if (objeto == m_fechaBase)
            Label32Click();
    }
    // The event is always passed on, so the labels' own handling still runs.
    return QObject::eventFilter(objeto, evento);
}

bool ListaFrases::AdicionaFrase(QString &textos, const QString &frase)
{
    const QString f = frase.trimmed();
    // Example: '  Salvar ' becomes 'Salvar' and goes on; '123', 'x' and '[a]' are refused.
    if (f.contains(QLatin1Char('[')) || soDigitos(f) || f.size() <= 1)
        return false;
    // A dictionary key stored with blanks inside its brackets is matched
    // trimmed by the lookup, so it holds the phrase as well.
    const QRegularExpression naLista(QStringLiteral("\\[ *") + QRegularExpression::escape(f) +
                                     QStringLiteral(" *\\]"));
    if (textos.contains(naLista))
        return false;
    // Stored text may lack a final line break; without this the new entry would join the last
    // line.
    if (!textos.isEmpty() && !textos.endsWith(QLatin1Char('\n')))
        textos += QLatin1Char('\n');
    // The empty second bracket is where the translator writes the Spanish text.
    textos += QLatin1Char('[') + f + QStringLiteral("][]\n");
    return true;
}

void ListaFrases::lblGerarTraducaoClick()
{
    // A non-empty suffix means another language is active, so the screen would no longer show the
    // Portuguese keys.
    if (!SufixoIdioma().isEmpty()) {
        MostraErro(QStringLiteral("Sistema deve estar em português para executar este processo."),
                   QStringLiteral("Atenção"));
        return;
    }
    QTabWidget *paginas = m_principal->Moldura->pagPrincipal;
    paginas->setTabVisible(paginas->indexOf(tabTraduz), true);
    tabTraduz->show();
    paginas->setCurrentWidget(tabTraduz);

    const QString lista = geraLista();
    mTextos->setPlainText(lista);
    // Lines as the memo counts them: a final line break opens no line.
    const qsizetype linhas = lista.isEmpty() ? 0 : lista.count(QLatin1Char('\n')) + !lista.endsWith('\n');
    lblTotal->setText(QStringLiteral("Total: ") + QString::number(linhas));

    MostraInformacao(QStringLiteral("Após a tradução, copiar o texto e substituir no sistema Admin -> "
                                    "Ferramentas -> Opções -> Tradução\r\n"
                                    "Deve-se manter o padrão: [português][espanhol]"),
                     QStringLiteral("Aviso"));
}

QString ListaFrases::geraLista()
{
    using textostela::Tipo;
    db::TDM *dm = m_principal->DM;
    QString textos;
    // With tParam closed the list starts empty and every phrase counts as new.
    if (dm->tParam->isActive())
        textos = dm->tParam->fieldByName(QStringLiteral("TRADUCAO")).asString();
    // Both line-break styles become '\n', so the append check and the count see one break per
    // line.
    textos.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    textos.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const auto adiciona = [&textos](const QString &frase) { AdicionaFrase(textos, frase); };

    // The walk runs once; porTipo filters it per kind, so texts keep walk order within a kind and
    // kinds follow the call order.
    const QList<textostela::Texto> daJanela = textostela::TextosDaJanela(m_principal);
    const auto porTipo = [&](Tipo tipo) {
        for (const textostela::Texto &t : daJanela)
            if (t.tipo == tipo)
                adiciona(t.texto);
    };

    // 1-5: captions (labels, panels, buttons), tab captions, grid titles,
    // hints. The datasets hold no persistent fields with display labels:
    // what the grids show as titles is listed with the grids.
    porTipo(Tipo::Rotulo);
    porTipo(Tipo::Painel);
    porTipo(Tipo::Botao);
    porTipo(Tipo::Aba);
    porTipo(Tipo::TituloGrade);
    porTipo(Tipo::Dica);

    // 6: the part-sheet report window, made for the list and kept by its Part.
    if (criaRelatorioPeca) {
        if (QWidget *relatorio = criaRelatorioPeca()) {
            // Report labels are whatever carries a caption ("text").
            QObject *pagina = nullptr;
            // findChildren searches recursively, so nested report labels are included.
            for (QObject *l : relatorio->findChildren<QObject *>()) {
                const QVariant texto = l->property("text");
                if (texto.typeId() != QMetaType::QString)
                    continue;
                // The page-number label is held back and added after the other report labels,
                // wherever it sits among the children.
                if (l->objectName() == QLatin1String("QRSysPagina"))
                    pagina = l;
                else if (textostela::Tag(l) != 1)
                    adiciona(texto.toString());
            }
            if (pagina)
                adiciona(pagina->property("text").toString());
        }
    }

    // 7-9: menu items, the search box's text, prompt texts.
    porTipo(Tipo::ItemMenu);
    adiciona(m_principal->Inicio->edtBusca->text());
    porTipo(Tipo::TextoVazio);

    // 10-15.
    for (const QString &f : FrasesFixasGrupoA())
        adiciona(f);
    if (auto *atualizacao = m_principal->findChild<QWidget *>(QStringLiteral("frmAtualizacao")))
        adiciona(atualizacao->windowTitle());
    const QString titulo = m_principal->windowTitle();
    // Example: 'Sistema Loja (teste)' gives 'Sistema Loja'; with no '(' indexOf returns -1 and
    // left(-1) keeps the whole title.
    adiciona(titulo.left(titulo.indexOf(QLatin1Char('('))).trimmed());
    for (const QString &f : FrasesFixasGrupoB())
        adiciona(f);
    adiciona(m_principal->FHintAdicionarFavorito);
    adiciona(m_principal->FHintRemoverFavorito);
    for (const QString &f : FrasesFixasGrupoC())
        adiciona(f);
    return textos;
}

void ListaFrases::Button2Click()
{
    // The whole memo text is copied whatever the selection; selecting only shows the user what was
    // copied.
    mTextos->selectAll();
    QGuiApplication::clipboard()->setText(mTextos->toPlainText());
    MostraInformacao(QStringLiteral("Texto copiado para a área de transferência."), QStringLiteral("Aviso"));
}

void ListaFrases::tabTraduzClose()
{
    QTabWidget *paginas = m_principal->Moldura->pagPrincipal;
    tabTraduz->hide();
    // The tab is hidden, not removed, so tabTraduz stays in pagPrincipal and the next generate
    // click finds it by indexOf.
    paginas->setTabVisible(paginas->indexOf(tabTraduz), false);
}

void ListaFrases::Label32Click()
{
    m_principal->Inicio->pnlBase->hide();
}
