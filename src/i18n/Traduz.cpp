/*
 * Keeps the process-wide language suffix and translates Portuguese texts through a dictionary that
 * lives as lines in a memo named "mTraduz" inside the registered main window. Traduz maps the
 * suffix to a field number (2 for "_ESP", 3 for "_ING") and looks the trimmed text up in the
 * Dicionario singleton. It returns the input whenever the language is Portuguese or unknown, the
 * key is missing, or the translation is blank. Dicionario parses the memo lazily on the first
 * lookup and re-parses it after the memo's text changes or a different memo object is found.
 * Lookups find nothing until RegistraJanelaPrincipal has been given a window.
 */
#include "Traduz.h"

#include <QHash>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

namespace {

// The dictionary as an index from trimmed Portuguese key to the line's
// Spanish and English fields, built on first use from the memo and dropped
// whenever the memo's text changes.
class Dicionario
{
public:
    // Registering any window, even the same one again, drops the index, so the next lookup
    // rebuilds it.
    void registra(QWidget *janela)
    {
        m_janela = janela;
        esquece();
    }
    QWidget *janela() const { return m_janela; }

    // The line of the first entry whose key is chave; nullptr when none.
    const QPair<QString, QString> *procura(const QString &chave)
    {
        // The memo is searched by name on every lookup, so a replaced memo object is noticed by
        // the pointer comparison below.
        QObject *memo = m_janela ? m_janela->findChild<QObject *>(QStringLiteral("mTraduz")) : nullptr;
        if (!memo)
            return nullptr;
        // m_memo is a QPointer. If the old memo was deleted it reads as null, never equals memo,
        // and a rebuild follows.
        if (memo != m_memo || !m_valido)
            constroi(memo);
        const auto it = m_indice.constFind(chave);
        return it == m_indice.constEnd() ? nullptr : &it.value();
    }

private:
    void esquece()
    {
        m_valido = false;
        m_indice.clear();
        // Cuts the old memo's textChanged handler, so it no longer writes into this object.
        QObject::disconnect(m_conexao);
        m_memo = nullptr;
    }

    void constroi(QObject *memo)
    {
        esquece();
        QString texto;
        if (auto *plano = qobject_cast<QPlainTextEdit *>(memo)) {
            texto = plano->toPlainText();
            // The signal only marks the index stale. The actual re-read waits for the next lookup.
            m_conexao = QObject::connect(plano, &QPlainTextEdit::textChanged, [this] { m_valido = false; });
        } else if (auto *rico = qobject_cast<QTextEdit *>(memo)) {
            texto = rico->toPlainText();
            m_conexao = QObject::connect(rico, &QTextEdit::textChanged, [this] { m_valido = false; });
        } else {
            // Other widget kinds are read through their "plainText" property, with no change
            // signal attached.
            texto = memo->property("plainText").toString();
        }
        m_memo = memo;
        qsizetype inicio = 0;
        // The "<=" also parses the text after the last line break. For "a\r\nb": fim stops at the
        // '\r' (1), is moved to the '\n' (2), and the next line "b" starts at 3. Then inicio
        // becomes 5 and the loop ends.
        while (inicio <= texto.size()) {
            qsizetype fim = inicio;
            while (fim < texto.size() && texto[fim] != u'\n' && texto[fim] != u'\r' &&
                   texto[fim] != QChar::ParagraphSeparator && texto[fim] != QChar::LineSeparator)
                ++fim;
            const QString linha = texto.mid(inicio, fim - inicio);
            const QString chave = CampoDicionario(linha, 1).trimmed();
            // The first line with a given key wins. A line with no "[" yields the key "".
            if (!m_indice.contains(chave))
                m_indice.insert(chave, {CampoDicionario(linha, 2), CampoDicionario(linha, 3)});
            if (fim < texto.size() && texto[fim] == u'\r' && fim + 1 < texto.size() &&
                texto[fim + 1] == u'\n')
                ++fim;
            inicio = fim + 1;
        }
        // Only a widget without a change signal is re-read on every lookup.
        m_valido = bool(m_conexao);
    }

    QPointer<QWidget> m_janela;
    QPointer<QObject> m_memo;
    QMetaObject::Connection m_conexao;
    QHash<QString, QPair<QString, QString>> m_indice;
    bool m_valido = false;
};

Dicionario &dicionario()
{
    // A single dictionary shared by the whole process.
    static Dicionario d;
    return d;
}

} // namespace

QString &SufixoIdioma()
{
    // Returned by reference, so callers set the language by assigning to it.
    static QString sufixo;
    return sufixo;
}

void RegistraJanelaPrincipal(QWidget *janela)
{
    dicionario().registra(janela);
}

QWidget *JanelaPrincipal()
{
    return dicionario().janela();
}

// For example, in "[casa][casa][house]" with campo 3, the third "[" is at 12 and the next "]" at
// 18, which gives "house". When the "]" is missing, the rest of the line is returned.
QString CampoDicionario(const QString &linha, int campo)
{
    if (campo <= 0)
        return {};
    qsizetype abre = -1;
    for (int k = 0; k < campo; ++k) {
        abre = linha.indexOf(u'[', abre + 1);
        if (abre < 0)
            return {};
    }
    const qsizetype fecha = linha.indexOf(u']', abre + 1);
    return linha.mid(abre + 1, fecha < 0 ? -1 : fecha - abre - 1);
}

QString Traduz(const QString &texto)
{
    const QString &sufixo = SufixoIdioma();
    int campo = 0;
    if (sufixo == QStringLiteral("_ESP"))
        campo = 2;
    else if (sufixo == QStringLiteral("_ING"))
        campo = 3;
    if (campo == 0)
        return texto;
    // The key is trimmed, so surrounding blanks in the text do not block a match. Those blanks are
    // not carried into the translation.
    const QPair<QString, QString> *entrada = dicionario().procura(texto.trimmed());
    if (!entrada)
        return texto;
    const QString &traducao = campo == 2 ? entrada->first : entrada->second;
    // A blank Spanish or English field counts as no translation, and the original text is kept.
    return traducao.trimmed().isEmpty() ? texto : traducao;
}
