/*
 * Holds the table from main-window controls to parameters-record columns and derives each
 * control's column for a language suffix.
 */
#include "ColunasIdioma.h"

const QVector<ColunaConteudo> &TabelaColunasConteudo()
{
    // Built once on first call; later calls return the same vector.
    static const QVector<ColunaConteudo> tabela = [] {
        QVector<ColunaConteudo> t{
            {"imgParamFundo", "FUNDO_CATALOGO", false, true},
            {"imgParamLogo", "LOGO_CATALOGO", false, true},
            {"imgParamTec", "ASSTEC_CATALOGO", false, true},
            {"imgDBBtnLink", "IMG_BTN_LINK", false, true},
            {"dbmSobre", "SOBRE"},
            {"dbmUniv", "UNIVERSIDADE"},
            {"dbmCustomer", "CUSTOMER_CENTRE"},
            {"mAjuda", "AJUDA_INICIAL", true},
            {"mAjudaContato", "CONTATO", true},
            {"dbmAjuda", "AJUDA"},
        };
        // Adds twelve entries, all with ingles_ENG set; for n = 2 they are
        // imgInfo2→INFOMER_FOTO_2, lblInfoTit2→INFOMER_TITU_2 and lblInfoDesc2→INFOMER_DESC_2.
        for (int n = 1; n <= 4; ++n) {
            t.append({QStringLiteral("imgInfo%1").arg(n), QStringLiteral("INFOMER_FOTO_%1").arg(n), true});
            t.append({QStringLiteral("lblInfoTit%1").arg(n), QStringLiteral("INFOMER_TITU_%1").arg(n), true});
            t.append(
                {QStringLiteral("lblInfoDesc%1").arg(n), QStringLiteral("INFOMER_DESC_%1").arg(n), true});
        }
        return t;
    }();
    return tabela;
}

QString ColunaIdioma(const QString &coluna, const QString &sufixo, bool ingles_ENG)
{
    // ("SOBRE", "_ING", false) gives "SOBRE_ING"; ("AJUDA_INICIAL", "_ING", true) gives
    // "AJUDA_INICIAL_ENG"; with "_ESP" the suffix is always appended as given.
    if (ingles_ENG && sufixo == QLatin1String("_ING"))
        return coluna + QStringLiteral("_ENG");
    return coluna + sufixo;
}

QString ColunaDoControle(const QString &controle, const QString &sufixo)
{
    // Linear scan; the first entry whose controle matches wins.
    for (const ColunaConteudo &c : TabelaColunasConteudo()) {
        if (c.controle == controle)
            return ColunaIdioma(c.coluna, sufixo, c.ingles_ENG);
    }
    return {};
}
