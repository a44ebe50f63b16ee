/*
 * String helpers for the screens: case-insensitive replace and counting, field extraction from
 * separated or bracketed text, trimming, quoting, character-class tests, part-number display, a
 * simple e-mail check and free object names. CampoDelimitado reduces the one-character separator
 * case to the bracket case by wrapping every field in "§" and "¬". campoEntrePares then walks
 * bracket pairs by deleting each earlier bracketed segment. NomesLivres keeps a set and a counter,
 * so calls to proximo on one instance never repeat a name.
 */
#include "RotinasTexto.h"

#include <QObject>

QString SubstituiTexto(const QString &texto, const QString &velho, const QString &novo)
{
    // Qt's replace with an empty search string would insert novo between every character, so that
    // case returns the text unchanged.
    if (velho.isEmpty())
        return texto;
    return QString(texto).replace(velho, novo, Qt::CaseInsensitive);
}

int ContaOcorrencias(const QString &texto, const QString &separador)
{
    if (separador.size() == 1)
        return texto.isEmpty() ? 0 : int(texto.count(separador, Qt::CaseInsensitive)) + 1;
    if (separador.size() == 2)
        return int(texto.count(separador[0], Qt::CaseInsensitive));
    return 0;
}

namespace {

const QString kPares = QStringLiteral("[]{}()<>§¬");

// Delphi-style 1-based position (0: absent).
qsizetype posicao(QChar c, const QString &s)
{
    return s.indexOf(c) + 1;
}

QString campoEntrePares(const QString &texto, const QString &par, int indice)
{
    const QChar abre = par[0];
    const QChar fecha = par[1];
    const int n = ContaOcorrencias(texto, par);
    // An index beyond the number of opening brackets, or below 1, yields an empty field.
    if (indice > n || indice <= 0)
        return {};
    QString resto = texto;
    QString campo;
    // Each pass removes the first bracketed segment, so the index-th pass reads the index-th one.
    // Example: "[a][b]" index 2: pass 1 reads "a" and leaves "[b]", and pass 2 reads "b".
    for (int i = 1; i <= indice; ++i) {
        const qsizetype p1 = posicao(abre, resto);
        const qsizetype p2 = posicao(fecha, resto);
        // A close before the open (or none) yields an empty field and deletes
        // nothing, like the positional copy and delete it stands for.
        campo = p2 - p1 - 1 > 0 ? resto.mid(p1, p2 - p1 - 1) : QString();
        if (p1 >= 1 && p2 - p1 + 1 > 0)
            resto.remove(p1 - 1, p2 - p1 + 1);
    }
    return campo;
}

} // namespace

QString CampoDelimitado(const QString &texto, const QString &separador, int indice)
{
    if (indice == 0)
        return {};
    if (separador.size() == 2 && kPares.contains(separador))
        return campoEntrePares(texto, separador, indice);
    if (separador.size() == 1) {
        // Each field becomes "§field¬": "a;b" gives "§a¬§b¬", and index 2 returns "b". Empty
        // fields survive, since "a;;b" yields "" for index 2.
        const QString envolto = QStringLiteral("§") + SubstituiTexto(texto, separador, QStringLiteral("¬§")) +
                                QStringLiteral("¬");
        return campoEntrePares(envolto, QStringLiteral("§¬"), indice);
    }
    return {};
}

QString TextoSemFinal(const QString &texto, int quantidade, const QString &sufixo)
{
    // The suffix test is case-sensitive, and when a suffix is given, quantidade is ignored.
    if (!sufixo.isEmpty())
        return texto.endsWith(sufixo) ? texto.left(texto.size() - sufixo.size()) : texto;
    if (quantidade <= 0)
        return texto;
    // Removing more characters than the text has gives an empty string.
    return texto.left(std::max<qsizetype>(0, texto.size() - quantidade));
}

QString Aspas(const QString &texto)
{
    if (texto.isEmpty())
        return QStringLiteral("'");
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

QString QuebraLinha()
{
    return QStringLiteral("\r\n");
}

bool SoLetras(const QString &texto)
{
    for (const QChar c : texto) {
        if (c < u'A' || c > u'z')
            return false;
    }
    return true;
}

bool SoDigitos(const QString &texto)
{
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

namespace {
QString agrupa(const QString &t, std::initializer_list<int> grupos)
{
    QStringList partes;
    qsizetype at = 0;
    for (int g : grupos) {
        partes << t.mid(at, g);
        at += g;
    }
    return partes.join(QLatin1Char(' '));
}
} // namespace

QString FormataNumeroTelka(const QString &numero)
{
    const QString t = numero.trimmed();
    switch (t.size()) {
    case 10:
        // Ten characters: all digits, three leading letters, or nine digits plus a final letter
        // give 3-3-3-1, as in "123 456 789 0". Anything else gives 2-3-3-2, as in "AB 123 456 78".
        if (SoDigitos(t) || SoLetras(t.left(3)) || (SoDigitos(t.left(9)) && SoLetras(t.right(1))))
            return agrupa(t, {3, 3, 3, 1});
        return agrupa(t, {2, 3, 3, 2});
    case 9:
        // Nine characters are padded with a leading zero and formatted like the ten-character
        // 2-3-3-2 form.
        return agrupa(QLatin1Char('0') + t, {2, 3, 3, 2});
    case 8:
        return agrupa(t, {2, 3, 3});
    default:
        // Lengths other than 8, 9 and 10 return the trimmed text as it is.
        return t;
    }
}

bool EmailValido(const QString &texto)
{
    if (!texto.contains(u'@') || texto.contains(QStringLiteral("..")) ||
        texto.contains(QStringLiteral("@@")) || texto.contains(QStringLiteral(".@")) ||
        texto.startsWith(u'.') || texto.startsWith(u'@'))
        return false;
    const qsizetype arroba = texto.indexOf(u'@');
    const QString local = texto.left(arroba);
    const QString dominio = texto.mid(arroba + 1);
    if (local.isEmpty() || dominio.size() <= 4)
        return false;
    const qsizetype ponto = dominio.indexOf(u'.');
    // After the domain's first dot at least two characters must follow.
    if (ponto < 0 || dominio.size() - (ponto + 1) < 2)
        return false;
    auto valido = [](QChar c) {
        return c == u'+' || c == u'-' || c == u'.' || c == u'_' || (c >= u'0' && c <= u'9') ||
               (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    };
    // '@' is not among the allowed characters, so a second '@' anywhere fails here.
    for (const QChar c : local + dominio) {
        if (!valido(c))
            return false;
    }
    return true;
}

QString NomeLivre(QObject *owner, const QString &baseName, int posicao)
{
    for (int n = 1;; ++n) {
        const QString numero = QString::number(n);
        // Example: base "Label" at posicao 2 tries "La1bel", "La2bel", and so on. With posicao 0
        // it tries "Label1", "Label2".
        const QString nome =
            posicao <= 0 ? baseName + numero : baseName.left(posicao) + numero + baseName.mid(posicao);
        // findChild searches the whole child tree. A null owner accepts the first candidate, base
        // + "1".
        if (!owner || !owner->findChild<QObject *>(nome))
            return nome;
    }
}

NomesLivres::NomesLivres(QObject *owner, const QString &baseName) : m_base(baseName)
{
    if (!owner)
        return;
    // The search is recursive, and only names starting with the base are kept, since only those
    // can clash.
    for (const QObject *o : owner->findChildren<QObject *>()) {
        if (o->objectName().startsWith(baseName))
            m_usados.insert(o->objectName());
    }
}

QString NomesLivres::proximo()
{
    for (;;) {
        // The counter never goes back, so numbers are handed out in increasing order from 1.
        const QString nome = m_base + QString::number(++m_numero);
        if (!m_usados.contains(nome)) {
            // The returned name is recorded, so the next call skips it even before an object takes
            // it.
            m_usados.insert(nome);
            return nome;
        }
    }
}
