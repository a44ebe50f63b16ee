/*
 * Runs the order-list page. A hidden page is added to the tab widget, and its menu button is
 * inserted before btnInformativos in that button's menu row. A table backed by a
 * QStandardItemModel is rebuilt wholesale from ListaPedido::Itens() each time the list emits
 * mudou, so model row i is list item i. Edits to quantity or note cells go back through
 * itemAlterado to the list. m_preenchendo makes itemAlterado ignore changes made during a rebuild,
 * and m_editando defers a rebuild while an edit is still running. Opening a product, refreshing
 * from the catalogue, printing and PDF are std::function hooks set elsewhere; when the print or
 * PDF hook is unset, its button is hidden. CSV export goes through QSaveFile, and mailing writes a
 * file under the program's Export folder and passes it to xdg-email.
 */
#include "PaginaPedido.h"

#include "ControlesConteudo.h"
#include "ListaPedido.h"

#include "app/Globais.h"
#include "app/RotinasMensagens.h"
#include "app/Visual.h"
#include "i18n/Traduz.h"
#include "platform/Shell.h"

#include <QBoxLayout>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace {

// Model column order; the delegate, preenche, itemAlterado and the double-click handler all index
// by these values.
enum Coluna
{
    ColNumero,
    ColDescricao,
    ColTipo,
    ColQuantidade,
    ColObservacao,
    NumColunas
};

// Translated on every rebuild, so a language change shows on the next preenche.
const char *const kTitulos[NumColunas] = {"Número", "Descrição", "Tipo", "Quantidade", "Observação"};
// Text colour of every cell in a row whose situation has a name.
const QColor kRetirado(176, 0, 32);

// Quantities shown in the language's form and edited in a spin box that
// refuses zero.
class DelegadoQuantidade : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Qt's locale argument is ignored: the text follows the program's language suffix instead.
    QString displayText(const QVariant &valor, const QLocale &) const override
    {
        return ListaPedido::TextoQuantidade(valor.toDouble(), SufixoIdioma());
    }
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *e = new QDoubleSpinBox(pai);
        e->setDecimals(3);
        // Three decimals with a minimum of 0.001, so the smallest value that can be typed is one
        // thousandth and zero cannot be entered.
        e->setRange(0.001, 999999);
        // The "_ING" suffix edits with a decimal point; any other language edits in Brazilian
        // Portuguese form, with a decimal comma.
        e->setLocale(SufixoIdioma() == QLatin1String("_ING") ? QLocale::c()
                                                             : QLocale(QLocale::Portuguese, QLocale::Brazil));
        return e;
    }
};

QPushButton *botao(QWidget *pai, const char *nome, const char *texto)
{
    QPushButton *b = conteudo::BotaoConteudo(pai, nome, QString::fromUtf8(texto));
    // The button paints its caption in this font: its size follows it.
    b->setFont(visual::verdana(12, true));
    b->setStyleSheet(QStringLiteral("QPushButton { padding: 4px 10px; }"));
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

// The menu row holding the button.
QBoxLayout *linhaDe(QWidget *botao)
{
    // Searches the parent's layout itself, then one level of nested box layouts. A button nested
    // deeper gives nullptr, and the constructor then inserts nothing into the menu row.
    QLayout *raiz = botao->parentWidget() ? botao->parentWidget()->layout() : nullptr;
    if (!raiz)
        return nullptr;
    if (raiz->indexOf(botao) >= 0)
        return qobject_cast<QBoxLayout *>(raiz);
    for (int i = 0; i < raiz->count(); ++i) {
        if (auto *l = qobject_cast<QBoxLayout *>(raiz->itemAt(i)->layout()); l && l->indexOf(botao) >= 0)
            return l;
    }
    return nullptr;
}

} // namespace

std::function<QString(QWidget *, const QString &, const QString &, const QString &)> &
PaginaPedido::EscolheArquivo()
{
    // Held in a static so tests can replace it. The default is Qt's save dialog, which returns an
    // empty string on cancel.
    static std::function<QString(QWidget *, const QString &, const QString &, const QString &)> f =
        [](QWidget *pai, const QString &titulo, const QString &nome, const QString &filtro) {
            return QFileDialog::getSaveFileName(pai, titulo, nome, filtro);
        };
    return f;
}

QString PaginaPedido::ArquivoAnexo(bool pdf)
{
    // A fixed name, so each mailing overwrites the previous attachment of the same kind.
    return PastaPrograma() + QStringLiteral("Export/") +
           (pdf ? QStringLiteral("ListaPedido.pdf") : QStringLiteral("ListaPedido.csv"));
}

PaginaPedido::PaginaPedido(QTabWidget *pagPrincipal, QPushButton *btnInformativos, ListaPedido *lista,
                           QObject *parent)
    : QObject(parent), m_paginas(pagPrincipal), m_lista(lista)
{
    setObjectName(QStringLiteral("PaginaPedido"));
    tabPedido = visual::painel(nullptr, "tabPedido", Qt::white);
    const int i = pagPrincipal->addTab(tabPedido, Traduz(QStringLiteral("Lista de Pedido")));
    // Kept out of the tab bar; the page is reached only through its menu button.
    pagPrincipal->setTabVisible(i, false);

    btnPedido =
        visual::botaoMenu(btnInformativos->parentWidget(), "btnPedido", QStringLiteral("Lista de Pedido"));
    if (QBoxLayout *menu = linhaDe(btnInformativos)) {
        const int onde = menu->indexOf(btnInformativos);
        QLabel *espaco = visual::rotulo(btnInformativos->parentWidget(), "lblEspacoMenuPedido", QString());
        espaco->setFixedWidth(6);
        // Both go in at the same index, so the later insert pushes the spacer right. The order
        // becomes btnPedido, a 6 px gap, then btnInformativos.
        menu->insertWidget(onde, espaco);
        menu->insertWidget(onde, btnPedido);
    }
    connect(btnPedido, &QPushButton::clicked, this, &PaginaPedido::btnPedidoClick);

    montaPagina();
    connect(lista, &ListaPedido::mudou, this, [this] {
        // The grid's own edit is still on the stack: its items are rebuilt
        // once it has returned.
        if (m_editando)
            QTimer::singleShot(0, this, &PaginaPedido::preenche);
        else
            preenche();
    });
    connect(pagPrincipal, &QTabWidget::currentChanged, this, [this] {
        if (m_paginas->currentWidget() == tabPedido)
            tabPedidoShow();
    });
    // An initial fill, so the empty-list label and the disabled buttons are right before the page
    // is first shown.
    preenche();
}

void PaginaPedido::montaPagina()
{
    auto *coluna = new QVBoxLayout(tabPedido);
    coluna->setContentsMargins(20, 14, 20, 14);
    coluna->setSpacing(8);
    lblPedidoTitulo =
        conteudo::RotuloConteudo(tabPedido, "lblPedidoTitulo", QStringLiteral("Lista de Pedido"), true);
    coluna->addWidget(lblPedidoTitulo);

    auto *acoes = new QHBoxLayout;
    acoes->setSpacing(6);
    btnPedidoAbrir = botao(tabPedido, "btnPedidoAbrir", "Abrir produto");
    btnPedidoRemover = botao(tabPedido, "btnPedidoRemover", "Remover");
    btnPedidoLimpar = botao(tabPedido, "btnPedidoLimpar", "Limpar lista");
    btnPedidoCsv = botao(tabPedido, "btnPedidoCsv", "Exportar CSV");
    btnPedidoImprimir = botao(tabPedido, "btnPedidoImprimir", "Imprimir");
    btnPedidoPdf = botao(tabPedido, "btnPedidoPdf", "Gerar PDF");
    btnPedidoEmail = botao(tabPedido, "btnPedidoEmail", "Enviar por e-mail");
    for (QPushButton *b : {btnPedidoAbrir, btnPedidoRemover, btnPedidoLimpar})
        acoes->addWidget(b);
    // Row actions sit on the left and the output actions are pushed to the right edge.
    acoes->addStretch(1);
    for (QPushButton *b : {btnPedidoCsv, btnPedidoImprimir, btnPedidoPdf, btnPedidoEmail})
        acoes->addWidget(b);
    coluna->addLayout(acoes);

    gridPedido = new QTableView(tabPedido);
    gridPedido->setObjectName(QStringLiteral("gridPedido"));
    m_modelo = new QStandardItemModel(0, NumColunas, gridPedido);
    gridPedido->setModel(m_modelo);
    gridPedido->setItemDelegateForColumn(ColQuantidade, new DelegadoQuantidade(gridPedido));
    gridPedido->setToolTip(QStringLiteral("Clique duas vezes no número para abrir o produto"));
    gridPedido->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridPedido->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing any key starts editing the current editable cell; Delete and Return are taken earlier
    // by eventFilter.
    gridPedido->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    gridPedido->setAlternatingRowColors(true);
    gridPedido->setWordWrap(false);
    gridPedido->verticalHeader()->hide();
    gridPedido->verticalHeader()->setDefaultSectionSize(gridPedido->fontMetrics().height() + 10);
    gridPedido->horizontalHeader()->setHighlightSections(false);
    gridPedido->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c : {ColNumero, ColTipo, ColQuantidade})
        gridPedido->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    gridPedido->horizontalHeader()->setSectionResizeMode(ColDescricao, QHeaderView::Stretch);
    gridPedido->setFont(visual::verdana(11));
    gridPedido->setStyleSheet(QStringLiteral(
        "QTableView { background: white; alternate-background-color: #f4f7fa; gridline-color: #e1e6eb;"
        " selection-background-color: #cfe3f5; selection-color: black; }"
        "QHeaderView::section { background: #003a70; color: white; border: none; padding: 4px;"
        " font-weight: bold; }"));
    const int media = gridPedido->fontMetrics().averageCharWidth();
    // The note column starts about 30 average characters wide, while the description column
    // stretches to take the rest.
    gridPedido->setColumnWidth(ColObservacao, 30 * media);
    gridPedido->installEventFilter(this);
    coluna->addWidget(gridPedido, 1);

    lblPedidoVazio = conteudo::RotuloConteudo(
        tabPedido, "lblPedidoVazio",
        QStringLiteral("A lista de pedido está vazia. Adicione produtos pelo botão \"Pedido\" das vistas."));
    lblPedidoVazio->setWordWrap(true);
    coluna->addWidget(lblPedidoVazio);

    PopupEmailPedido = new QMenu(tabPedido);
    PopupEmailPedido->setObjectName(QStringLiteral("PopupEmailPedido"));
    // Order matters: the e-mail button's handler treats action index 1 as the PDF entry.
    QAction *csv = PopupEmailPedido->addAction(QStringLiteral("Anexar CSV"));
    csv->setObjectName(QStringLiteral("EmailPedidoCsv"));
    QAction *pdf = PopupEmailPedido->addAction(QStringLiteral("Anexar PDF"));
    pdf->setObjectName(QStringLiteral("EmailPedidoPdf"));
    connect(csv, &QAction::triggered, this, [this] { EnviaEmail(false); });
    connect(pdf, &QAction::triggered, this, [this] { EnviaEmail(true); });

    connect(btnPedidoAbrir, &QPushButton::clicked, this, &PaginaPedido::btnAbrirClick);
    connect(btnPedidoRemover, &QPushButton::clicked, this, &PaginaPedido::btnRemoverClick);
    connect(btnPedidoLimpar, &QPushButton::clicked, this, &PaginaPedido::btnLimparClick);
    connect(btnPedidoCsv, &QPushButton::clicked, this, &PaginaPedido::btnCsvClick);
    connect(btnPedidoImprimir, &QPushButton::clicked, this, &PaginaPedido::btnImprimirClick);
    connect(btnPedidoPdf, &QPushButton::clicked, this, &PaginaPedido::btnPdfClick);
    connect(btnPedidoEmail, &QPushButton::clicked, this, [this] {
        // The PDF entry is enabled only when the geraPdf hook is set; value(1) yields null if the
        // menu has fewer entries.
        if (PopupEmailPedido->actions().value(1))
            PopupEmailPedido->actions().value(1)->setEnabled(bool(geraPdf));
        PopupEmailPedido->popup(btnPedidoEmail->mapToGlobal(QPoint(0, btnPedidoEmail->height())));
    });
    connect(m_modelo, &QStandardItemModel::itemChanged, this,
            [this](QStandardItem *item) { itemAlterado(item->row(), item->column()); });
    connect(gridPedido, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        // A double-click on number, description or type opens the product; on quantity or note it
        // starts editing instead.
        if (i.column() != ColQuantidade && i.column() != ColObservacao)
            btnAbrirClick();
    });
}

void PaginaPedido::preenche()
{
    m_preenchendo = true;
    // The current row is saved before clearing, so the selection survives a rebuild. Example: row
    // 4 of five is selected and one row is removed; the clamp then gives row 3. With nothing
    // selected (-1) the first row is chosen.
    const int atual = linhaAtual();
    const QVector<ItemPedido> itens = m_lista->Itens();
    m_modelo->setRowCount(0);
    QStringList titulos;
    for (const char *t : kTitulos)
        titulos << Traduz(QString::fromUtf8(t));
    m_modelo->setHorizontalHeaderLabels(titulos);
    for (const ItemPedido &i : itens) {
        QList<QStandardItem *> linha;
        for (int c = 0; c < NumColunas; ++c) {
            auto *item = new QStandardItem;
            // Only quantity and note are editable; the other cells come from the catalogue.
            item->setEditable(c == ColQuantidade || c == ColObservacao);
            linha << item;
        }
        linha[ColNumero]->setText(i.numero);
        QString descricao = i.descricao;
        const QString situacao = ListaPedido::NomeSituacao(i.situacao);
        // A named situation is shown in parentheses after the description, colours the whole row,
        // and is repeated in the description's tooltip.
        if (!situacao.isEmpty()) {
            descricao += QStringLiteral(" (") + Traduz(situacao) + QLatin1Char(')');
            for (QStandardItem *item : linha)
                item->setForeground(kRetirado);
            linha[ColDescricao]->setToolTip(Traduz(situacao));
        }
        linha[ColDescricao]->setText(descricao);
        linha[ColTipo]->setText(Traduz(ListaPedido::NomeTipo(i.ordem)));
        // Stored as a number under EditRole, so the delegate formats a double and the spin box
        // edits it.
        linha[ColQuantidade]->setData(i.quantidade, Qt::EditRole);
        linha[ColQuantidade]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        linha[ColObservacao]->setText(i.observacao);
        m_modelo->appendRow(linha);
    }
    // The clamp needs at least one row: an empty list would give an upper bound of -1.
    if (!itens.isEmpty())
        gridPedido->setCurrentIndex(m_modelo->index(std::clamp(atual, 0, int(itens.size()) - 1), ColNumero));
    gridPedido->setVisible(!itens.isEmpty());
    lblPedidoVazio->setVisible(itens.isEmpty());
    habilitaBotoes();
    m_preenchendo = false;
}

void PaginaPedido::habilitaBotoes()
{
    // Every button follows whether there are rows. Print and PDF are also hidden while their hook
    // is unset.
    const bool tem = m_modelo->rowCount() > 0;
    for (QPushButton *b : {btnPedidoAbrir, btnPedidoRemover, btnPedidoLimpar, btnPedidoCsv, btnPedidoImprimir,
                           btnPedidoPdf, btnPedidoEmail})
        b->setEnabled(tem);
    btnPedidoImprimir->setVisible(bool(imprime));
    btnPedidoPdf->setVisible(bool(geraPdf));
}

int PaginaPedido::linhaAtual() const
{
    return gridPedido->currentIndex().isValid() ? gridPedido->currentIndex().row() : -1;
}

void PaginaPedido::itemAlterado(int linha, int coluna)
{
    if (m_preenchendo)
        return;
    QStandardItem *item = m_modelo->item(linha, coluna);
    // Marks the edit as in progress while the list handles it, so a mudou emitted during the call
    // postpones the rebuild.
    m_editando = true;
    if (coluna == ColQuantidade) {
        // A refused quantity goes back to the one the list holds.
        if (!m_lista->AlteraQuantidade(linha, item->data(Qt::EditRole).toDouble()))
            QTimer::singleShot(0, this, &PaginaPedido::preenche);
    } else if (coluna == ColObservacao) {
        m_lista->AlteraObservacao(linha, item->text());
    }
    m_editando = false;
}

void PaginaPedido::btnPedidoClick()
{
    conteudo::AbrePagina(m_paginas, tabPedido, [this] { tabPedidoShow(); }, {});
}

void PaginaPedido::tabPedidoShow()
{
    // What other copies wrote, then what the catalogue says of each row now.
    m_lista->Recarrega();
    // Optional hook: without it the rows keep what the list file holds.
    if (atualizaDoCatalogo)
        atualizaDoCatalogo();
    preenche();
    // Keyboard focus on the grid, so Delete and Return act on it at once.
    gridPedido->setFocus();
}

void PaginaPedido::btnAbrirClick()
{
    const int linha = linhaAtual();
    const QVector<ItemPedido> itens = m_lista->Itens();
    // Nothing happens with no current row, a row beyond the list, or no open hook.
    if (linha < 0 || linha >= itens.size() || !abreProduto)
        return;
    const ItemPedido &i = itens[linha];
    // A product that has left the catalogue is only announced, never opened.
    if (i.situacao == ItemPedido::Excluido) {
        MostraAviso(Traduz(QStringLiteral("Este produto não está mais no catálogo.")));
        return;
    }
    abreProduto(i.ordem, i.chave);
}

void PaginaPedido::btnRemoverClick()
{
    const int linha = linhaAtual();
    if (linha >= 0)
        m_lista->Remove(linha);
}

void PaginaPedido::btnLimparClick()
{
    // An empty list returns without asking for confirmation.
    if (m_lista->Quantos() == 0)
        return;
    if (Confirma(Traduz(QStringLiteral("Deseja remover todos os itens da lista de pedido?")), true))
        m_lista->Limpa();
}

bool PaginaPedido::gravaCsv(const QString &arquivo)
{
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file intact.
    QSaveFile f(arquivo);
    // The checks short-circuit, so errorString reports whichever step failed first.
    if (!f.open(QIODevice::WriteOnly) || f.write(ListaPedido::Csv(m_lista->Itens(), SufixoIdioma())) < 0 ||
        !f.commit()) {
        MostraErro(Traduz(QStringLiteral("Não foi possível gravar o arquivo ")) + arquivo +
                   QStringLiteral("\n\n") + f.errorString());
        return false;
    }
    return true;
}

bool PaginaPedido::btnCsvClick()
{
    const QString arquivo = EscolheArquivo()(tabPedido, Traduz(QStringLiteral("Exportar CSV")),
                                             QDir::home().filePath(QStringLiteral("ListaPedido.csv")),
                                             QStringLiteral("CSV (*.csv)"));
    // A cancelled dialog returns false with no message.
    return !arquivo.isEmpty() && gravaCsv(arquivo);
}

void PaginaPedido::btnImprimirClick()
{
    if (imprime && m_lista->Quantos() > 0)
        imprime();
}

bool PaginaPedido::btnPdfClick()
{
    // Returns false without a dialog when there is no PDF hook or the list is empty.
    if (!geraPdf || m_lista->Quantos() == 0)
        return false;
    const QString arquivo = EscolheArquivo()(tabPedido, Traduz(QStringLiteral("Gerar PDF")),
                                             QDir::home().filePath(QStringLiteral("ListaPedido.pdf")),
                                             QStringLiteral("PDF (*.pdf)"));
    if (arquivo.isEmpty())
        return false;
    try {
        // Errors from the hook arrive as std::exception and are shown with their what() text.
        geraPdf(arquivo);
    } catch (const std::exception &e) {
        MostraErro(Traduz(QStringLiteral("Não foi possível gravar o arquivo ")) + arquivo +
                   QStringLiteral("\n\n") + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool PaginaPedido::EnviaEmail(bool pdf)
{
    if (m_lista->Quantos() == 0 || (pdf && !geraPdf))
        return false;
    const QString arquivo = ArquivoAnexo(pdf);
    if (pdf) {
        try {
            // The folder is created here for the PDF hook; the CSV branch gets it from gravaCsv.
            QDir().mkpath(QFileInfo(arquivo).absolutePath());
            geraPdf(arquivo);
        } catch (const std::exception &e) {
            MostraErro(Traduz(QStringLiteral("Não foi possível gravar o arquivo ")) + arquivo +
                       QStringLiteral("\n\n") + QString::fromUtf8(e.what()));
            return false;
        }
    } else if (!gravaCsv(arquivo)) {
        return false;
    }
    // The desktop's mail composer opens a new message with the file.
    const bool aberto = platform::shell()->startProgram(
        QStringLiteral("xdg-email"),
        {QStringLiteral("--utf8"), QStringLiteral("--subject"), Traduz(QStringLiteral("Lista de Pedido")),
         QStringLiteral("--attach"), arquivo},
        PastaPrograma());
    // On failure the file is still on disk, and the message tells the user where.
    if (!aberto)
        MostraAviso(Traduz(QStringLiteral("Não foi possível abrir o programa de e-mail.")) +
                    QStringLiteral("\n\n") + Traduz(QStringLiteral("O arquivo foi gravado em ")) + arquivo);
    return aberto;
}

bool PaginaPedido::eventFilter(QObject *objeto, QEvent *evento)
{
    // While a cell is edited its editor has the keys, not the grid.
    if (objeto == gridPedido && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Delete removes the current row, like the Remove button.
        if (tecla == Qt::Key_Delete) {
            btnRemoverClick();
            return true;
        }
        // Return or Enter opens the current row's product; the event is consumed so the grid does
        // not also handle it.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            btnAbrirClick();
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}
