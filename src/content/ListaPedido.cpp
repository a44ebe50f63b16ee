/*
 * Keeps the order list in a local table and writes it out after every change through
 * ListaCompartilhada. Rows are keyed by ORDEM and CHAVE, and adding a key already listed raises
 * that row's quantity. acrescenta and grava only change the table. The public changers then call
 * salva once, so adding a kit with all its parts is a single write. mudou reaches the views when a
 * write fails, when one stays pending, or when a save made through ListaCompartilhada succeeds.
 * The static members turn rows into captions and into a spreadsheet file with the language's
 * separators.
 */
#include "ListaPedido.h"

#include "app/Globais.h"
#include "app/ListaCompartilhada.h"
#include "app/LocalTable.h"
#include "app/RotinasDados.h"
#include "app/RotinasMensagens.h"
#include "app/RotinasTexto.h"
#include "i18n/Traduz.h"

#include <QLocale>

namespace {

const QString kOrdem = QStringLiteral("ORDEM");
const QString kChave = QStringLiteral("CHAVE");
const QString kNumero = QStringLiteral("NUMERO");
const QString kDescricao = QStringLiteral("DESCRICAO");
const QString kQuantidade = QStringLiteral("QUANTIDADE");
const QString kObservacao = QStringLiteral("OBSERVACAO");
const QString kSituacao = QStringLiteral("SITUACAO");
const QString kIndice = QStringLiteral("IND_PEDIDO");

bool ingles(const QString &sufixo)
{
    // Only the "_ING" suffix counts as English; every other language gets the comma decimal mark
    // and the semicolon separator.
    return sufixo == QLatin1String("_ING");
}

// One cell of the file. Texts that a spreadsheet would read as a formula
// start with an apostrophe; quotes, separators and line breaks are quoted.
QString celula(QString texto, QChar separador)
{
    // A lone carriage return left after this still counts as formula-like below. Example with
    // separator ';': the text a"b comes out as "a""b".
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (!texto.isEmpty() && QStringLiteral("=+-@\t\r").contains(texto.front()))
        texto.prepend(QLatin1Char('\''));
    if (texto.contains(separador) || texto.contains(QLatin1Char('"')) || texto.contains(QLatin1Char('\n')))
        return QLatin1Char('"') + texto.replace(QLatin1String("\""), QLatin1String("\"\"")) +
               QLatin1Char('"');
    return texto;
}

// A part number kept as text: a spreadsheet would drop its leading zeros
// and turn "1.234" into a number.
QString celulaNumero(const QString &numero, QChar separador)
{
    if (numero.isEmpty() || numero.contains(separador) || numero.contains(QLatin1Char('"')) ||
        numero.contains(QLatin1Char('\n')))
        return celula(numero, separador);
    // The ="..." formula makes the spreadsheet show the characters as written. Example: 0123
    // becomes ="0123". Empty numbers, and any containing the separator, a quote or a line break,
    // go through celula instead, because they would break the formula.
    return QStringLiteral("=\"") + numero + QLatin1Char('"');
}

} // namespace

QString ListaPedido::ArquivoPadrao()
{
    return ArquivoEstado(QStringLiteral("ListaPedido.txt"));
}

QVector<db::FieldDef> ListaPedido::Campos()
{
    using K = db::FieldDef::Kind;
    return {
        {kOrdem, K::Integer, 0},    {kChave, K::Integer, 0},    {kNumero, K::Text, 60},
        {kDescricao, K::Text, 255}, {kQuantidade, K::Float, 0}, {kObservacao, K::Text, 255},
        {kSituacao, K::Text, 20},   {kIndice, K::Integer, 0},
    };
}

ListaPedido::ListaPedido(const QString &arquivo, QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ListaPedido"));
    m_tabela = new LocalTable(this);
    m_tabela->setObjectName(QStringLiteral("tPedido"));
    m_tabela->setFieldDefinitions(Campos());
    // ORDEM and CHAVE together identify the product. acrescenta looks a row up by this pair.
    m_tabela->setRequiredFields({kOrdem, kChave});
    m_tabela->setIndexFieldName(kIndice);
    m_tabela->setFileName(arquivo);
}

ListaPedido::~ListaPedido()
{
    // The pending save, if any, is tried once more before the table goes.
    delete m_gravacao;
    m_gravacao = nullptr;
}

bool ListaPedido::Abre()
{
    if (aberta())
        return true;
    if (!AbreOuCriaArquivoDados(m_tabela))
        return false;
    // ListaCompartilhada is made only once the file has opened. Until then salva finds no
    // m_gravacao, and changes stay in memory.
    m_gravacao = new ListaCompartilhada(m_tabela, this);
    connect(m_gravacao, &ListaCompartilhada::tentativa, this, [this](bool gravado) {
        // A failed attempt is not signalled here; salva emits mudou itself in that case.
        if (gravado)
            emit mudou();
    });
    return true;
}

bool ListaPedido::aberta() const
{
    // Both parts are needed: a table closed after a failure counts as not open even though the
    // writer exists.
    return m_gravacao && m_tabela->isActive();
}

int ListaPedido::Quantos() const
{
    // With the table closed the list reads as empty, so every row-range check below rejects any
    // row.
    return m_tabela->isActive() ? m_tabela->fetchedCount() : 0;
}

QVector<ItemPedido> ListaPedido::Itens() const
{
    QVector<ItemPedido> r;
    for (int i = 0; i < Quantos(); ++i)
        r << item(i);
    return r;
}

ItemPedido ListaPedido::item(int linha) const
{
    const auto v = [this, linha](const QString &campo) {
        return m_tabela->valueAt(linha, m_tabela->fieldIndex(campo));
    };
    ItemPedido i;
    i.ordem = v(kOrdem).toInt();
    i.chave = v(kChave).toInt();
    i.numero = v(kNumero).toString();
    i.descricao = v(kDescricao).toString();
    i.quantidade = v(kQuantidade).toDouble();
    i.observacao = v(kObservacao).toString();
    i.situacao = v(kSituacao).toString();
    return i;
}

void ListaPedido::grava(int linha, const ItemPedido &i)
{
    m_tabela->moveTo(linha);
    m_tabela->edit();
    m_tabela->setValue(kNumero, i.numero);
    m_tabela->setValue(kDescricao, i.descricao.left(255));
    m_tabela->setValue(kQuantidade, i.quantidade);
    m_tabela->setValue(kObservacao, i.observacao.left(255));
    m_tabela->setValue(kSituacao, i.situacao);
    m_tabela->post();
}

int ListaPedido::proximoIndice() const
{
    // Starting from 0 gives 1 for an empty list. With indices 3 and 7 the next is 8, even if lower
    // numbers are free.
    int maior = 0;
    const int col = m_tabela->fieldIndex(kIndice);
    for (int i = 0; i < Quantos(); ++i)
        maior = std::max(maior, m_tabela->valueAt(i, col).toInt());
    return maior + 1;
}

int ListaPedido::acrescenta(const ItemPedido &novo)
{
    // A quantity that is not above zero counts as one unit.
    const double quantidade = novo.quantidade > 0 ? novo.quantidade : 1;
    if (m_tabela->locate({kOrdem, kChave}, {novo.ordem, novo.chave})) {
        const int linha = m_tabela->currentRow();
        ItemPedido i = item(linha);
        i.quantidade += quantidade;
        const QString obs = novo.observacao.trimmed();
        // Example: old note "urgente", new note "caixa" gives "urgente; caixa". Adding "caixa"
        // again changes nothing, because the old note already contains it.
        if (!obs.isEmpty() && !i.observacao.contains(obs))
            i.observacao = i.observacao.isEmpty() ? obs : i.observacao + QStringLiteral("; ") + obs;
        if (!novo.numero.isEmpty())
            i.numero = novo.numero;
        if (!novo.descricao.isEmpty())
            i.descricao = novo.descricao;
        // The situation is always replaced, so an empty one (active) clears a mark such as
        // EXCLUIDO.
        i.situacao = novo.situacao;
        grava(linha, i);
        return linha;
    }
    m_tabela->append();
    m_tabela->setValue(kOrdem, novo.ordem);
    m_tabela->setValue(kChave, novo.chave);
    m_tabela->setValue(kIndice, proximoIndice());
    m_tabela->setValue(kNumero, novo.numero);
    m_tabela->setValue(kDescricao, novo.descricao.left(255));
    m_tabela->setValue(kQuantidade, quantidade);
    m_tabela->setValue(kObservacao, novo.observacao.trimmed().left(255));
    m_tabela->setValue(kSituacao, novo.situacao);
    m_tabela->post();
    // The row returned is found again by its key after the post, not taken from where it was
    // appended.
    m_tabela->locate({kOrdem, kChave}, {novo.ordem, novo.chave});
    return m_tabela->currentRow();
}

int ListaPedido::Adiciona(const ItemPedido &novo)
{
    const int linha = acrescenta(novo);
    salva();
    return linha;
}

void ListaPedido::AdicionaReparo(const ItemPedido &reparo, const QVector<ItemPedido> &pecas)
{
    // Example: 2 kits whose part quantity is 3 list 6 of that part. A part already in the list has
    // these units added to its row.
    const double kits = reparo.quantidade > 0 ? reparo.quantidade : 1;
    acrescenta(reparo);
    for (ItemPedido p : pecas) {
        p.quantidade = (p.quantidade > 0 ? p.quantidade : 1) * kits;
        if (p.observacao.isEmpty())
            p.observacao = Traduz(QStringLiteral("Reparo")) + QLatin1Char(' ') + reparo.numero;
        acrescenta(p);
    }
    salva();
}

bool ListaPedido::AlteraQuantidade(int linha, double quantidade)
{
    // Written as !(quantidade > 0) so that NaN is rejected along with zero and negatives.
    if (linha < 0 || linha >= Quantos() || !(quantidade > 0))
        return false;
    ItemPedido i = item(linha);
    // An unchanged quantity still returns true, but nothing is written or signalled.
    if (i.quantidade == quantidade)
        return true;
    i.quantidade = quantidade;
    grava(linha, i);
    salva();
    return true;
}

void ListaPedido::AlteraObservacao(int linha, const QString &observacao)
{
    if (linha < 0 || linha >= Quantos())
        return;
    ItemPedido i = item(linha);
    // The note is compared trimmed, so changing only blanks at its ends writes nothing.
    if (i.observacao == observacao.trimmed())
        return;
    i.observacao = observacao.trimmed();
    grava(linha, i);
    salva();
}

void ListaPedido::Remove(int linha)
{
    if (linha < 0 || linha >= Quantos())
        return;
    m_tabela->moveTo(linha);
    m_tabela->remove();
    salva();
}

void ListaPedido::Limpa()
{
    // Clearing an empty list writes nothing and emits no mudou.
    if (Quantos() == 0)
        return;
    m_tabela->replaceRows({});
    salva();
}

void ListaPedido::AtualizaDoCatalogo(const std::function<bool(ItemPedido &)> &consulta)
{
    bool alterado = false;
    for (int linha = 0; linha < Quantos(); ++linha) {
        const ItemPedido antes = item(linha);
        ItemPedido depois = antes;
        // A product the catalogue no longer has keeps whatever consulta left in the item and gets
        // the EXCLUIDO mark.
        if (!consulta(depois))
            depois.situacao = ItemPedido::Excluido;
        // An empty number or description from the look-up keeps the old text, so a row never loses
        // its caption.
        if (depois.numero.isEmpty())
            depois.numero = antes.numero;
        if (depois.descricao.isEmpty())
            depois.descricao = antes.descricao;
        // Only rows whose number, description or situation changed are written, and the file is
        // saved once at the end.
        if (depois.numero != antes.numero || depois.descricao != antes.descricao ||
            depois.situacao != antes.situacao) {
            grava(linha, depois);
            alterado = true;
        }
    }
    if (alterado)
        salva();
}

void ListaPedido::Recarrega()
{
    // Reloading is done by saving: going by the class comment, the save is what merges what other
    // copies wrote in.
    if (aberta())
        salva();
}

void ListaPedido::salva()
{
    // With no file open, the views are still told, so they show the rows kept in memory.
    if (!m_gravacao) {
        emit mudou();
        return;
    }
    try {
        if (!m_gravacao->Salva())
            emit mudou(); // pending: the rows shown are this copy's
    } catch (const std::exception &e) {
        emit mudou();
        // m_falhaAvisada goes along with the failure, so the user is not warned on every later
        // save; the rows stay in memory meanwhile.
        AvisaFalhaGravacao(m_falhaAvisada, m_tabela->fileName(), e,
                           QStringLiteral("A lista de pedido vale até o programa ser fechado."));
    }
}

QString ListaPedido::TextoQuantidade(double quantidade, const QString &sufixoIdioma)
{
    // Three decimals, then trailing zeros and a bare point are dropped. Example: 1.5 gives
    // "1.500", then "1.5", then "1,5" outside English; 10 gives "10.000", then "10." and finally
    // "10". The loop stops at the point, so the zeros before it stay.
    QString t = QString::number(quantidade, 'f', 3);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    if (!ingles(sufixoIdioma))
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QString ListaPedido::NomeTipo(int ordem)
{
    switch (ordem) {
    case ItemPedido::Reparo:
        return QStringLiteral("Reparo");
    case ItemPedido::Componente:
        return QStringLiteral("Componente");
    default:
        // Any number other than the kit's and the component's reads as a part.
        return QStringLiteral("Peça");
    }
}

QString ListaPedido::NomeSituacao(const QString &situacao)
{
    if (situacao == ItemPedido::Inativo)
        return QStringLiteral("Inativo");
    if (situacao == ItemPedido::ForaMercado)
        return QStringLiteral("Fora do mercado");
    if (situacao == ItemPedido::Excluido)
        return QStringLiteral("Fora do catálogo");
    // Empty for an active row and for any value not listed here, so such rows get no suffix in the
    // file.
    return {};
}

QByteArray ListaPedido::Csv(const QVector<ItemPedido> &itens, const QString &sufixoIdioma)
{
    const QChar sep = ingles(sufixoIdioma) ? QLatin1Char(',') : QLatin1Char(';');
    const QString fim = QStringLiteral("\r\n");
    QString t;
    t += celula(Traduz(QStringLiteral("Número")), sep) + sep +
         celula(Traduz(QStringLiteral("Descrição")), sep) + sep +
         celula(Traduz(QStringLiteral("Quantidade")), sep) + sep +
         celula(Traduz(QStringLiteral("Observação")), sep) + fim;
    for (const ItemPedido &i : itens) {
        QString descricao = i.descricao;
        const QString situacao = NomeSituacao(i.situacao);
        if (!situacao.isEmpty())
            descricao += QStringLiteral(" (") + Traduz(situacao) + QLatin1Char(')');
        t += celulaNumero(i.numero, sep) + sep + celula(descricao, sep) + sep +
             celula(TextoQuantidade(i.quantidade, sufixoIdioma), sep) + sep + celula(i.observacao, sep) + fim;
    }
    // The byte-order mark tells spreadsheets the file is UTF-8.
    return QByteArray("\xEF\xBB\xBF") + t.toUtf8();
}
