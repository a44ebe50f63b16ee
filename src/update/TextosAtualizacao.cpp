/*
 * Translates the update's fixed texts and its file messages into Spanish or English without
 * needing the catalogue's dictionary. TraduzAtualizacao asks Traduz first and falls back to
 * tabela(), which it reaches through the hash that indice() builds from the Portuguese column on
 * first use. TraduzMensagemAtualizacao turns each Portuguese template of modelos() into an
 * anchored pattern, recovers the values a message carries, and lays them into the same row's
 * Spanish or English template. Both take the column from SufixoIdioma(): "_ESP" is Spanish, "_ING"
 * is English, and any other suffix keeps the Portuguese text.
 */
#include "TextosAtualizacao.h"

#include "i18n/Traduz.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// One row's Spanish and English wording, kept in indice() under the row's Portuguese text.
struct Traducoes
{
    QString espanhol;
    QString ingles;
};

// Portuguese, Spanish, English: the same words as the catalogue's
// dictionary gives them once it is installed.
const QList<QStringList> &tabela()
{
    // Each row must hold exactly three strings, Portuguese, Spanish and English, because indice()
    // reads them with at(0), at(1) and at(2). The Portuguese string is the lookup key, so it must
    // match the literal a caller passes to TraduzAtualizacao character for character, accents and
    // trailing dots included ("Verificando versão." and "Verificando versão..." are two rows).
    static const QList<QStringList> linhas{
        {QStringLiteral("Catálogo Eletrônico TELKA"), QStringLiteral("Catálogo Electrónico TELKA"),
         QStringLiteral("TELKA Electronic Catalogue")},
        {QStringLiteral("Nenhum catálogo está instalado."),
         QStringLiteral("No hay ningún catálogo instalado."), QStringLiteral("No catalogue is installed.")},
        {QStringLiteral(
             "O banco de dados do catálogo não foi encontrado ao lado do programa. Para começar, instale o "
             "catálogo pelo servidor de atualização ou a partir de uma pasta que tenha os arquivos da "
             "atualização (um pendrive ou uma pasta da rede)."),
         QStringLiteral(
             "La base de datos del catálogo no fue encontrada junto al programa. Para comenzar, instale el "
             "catálogo por el servidor de actualización o desde una carpeta que tenga los archivos de la "
             "actualización (un pendrive o una carpeta de la red)."),
         QStringLiteral(
             "The catalogue database was not found beside the program. To begin, install the catalogue "
             "from the update server or from a folder that holds the update files (a USB stick or a "
             "network folder).")},
        {QStringLiteral("O endereço do servidor de atualização não é conhecido nesta instalação."),
         QStringLiteral("La dirección del servidor de actualización no es conocida en esta instalación."),
         QStringLiteral("The update server's address is not known in this installation.")},
        {QStringLiteral("Atualizar pelo servidor"), QStringLiteral("Actualizar por el servidor"),
         QStringLiteral("Update from the server")},
        {QStringLiteral("Sair"), QStringLiteral("Salir"), QStringLiteral("Exit")},
        {QStringLiteral("O sistema está atualizando..."),
         QStringLiteral("El sistema se está actualizando..."), QStringLiteral("The system is updating...")},
        {QStringLiteral("O sistema será finalizado para atualização..."),
         QStringLiteral("El sistema se cerrará para actualización..."),
         QStringLiteral("The system will close for the update...")},
        {QStringLiteral("O programa não foi encontrado na rede para verificar atualizações."),
         QStringLiteral("El programa no fue encontrado en la red para verificar actualizaciones."),
         QStringLiteral("The program was not found on the network to check for updates.")},
        {QStringLiteral("O sistema está atualizando. Tente mais tarde..."),
         QStringLiteral("El sistema se está actualizando. Intente más tarde..."),
         QStringLiteral("The system is updating. Please try later...")},
        {QStringLiteral("*Problemas na atualização..."), QStringLiteral("*Problemas en la actualización..."),
         QStringLiteral("*Problems during the update...")},
        {QStringLiteral("A pasta escolhida é a pasta do programa."),
         QStringLiteral("La carpeta elegida es la carpeta del programa."),
         QStringLiteral("The chosen folder is the program's folder.")},
        {QStringLiteral("Aguarde. Verificando versão..."), QStringLiteral("Espere. Verificando versión..."),
         QStringLiteral("Please wait. Checking version...")},
        {QStringLiteral("Arquivo VERSAO.TXT não foi encontrado. Tente novamente mais tarde. Talvez seja "
                        "preciso reinstalar o programa."),
         QStringLiteral("El archivo VERSAO.TXT no fue encontrado. Intente nuevamente más tarde. Quizás sea "
                        "necesario reinstalar el programa."),
         QStringLiteral("File VERSAO.TXT was not found. Please try again later. You may need to reinstall "
                        "the program.")},
        {QStringLiteral("Atenção"), QStringLiteral("Atención"), QStringLiteral("Attention")},
        {QStringLiteral("Atualizar"), QStringLiteral("Actualizar"), QStringLiteral("Update")},
        {QStringLiteral("Atualizar a partir de uma pasta..."),
         QStringLiteral("Actualizar desde una carpeta..."), QStringLiteral("Update from a folder...")},
        {QStringLiteral("Atualização disponível."), QStringLiteral("Actualización disponible."),
         QStringLiteral("Update available.")},
        {QStringLiteral("Atualização do sistema"), QStringLiteral("Actualización del sistema"),
         QStringLiteral("System update")},
        {QStringLiteral("Atualizações disponíveis. Deseja baixá-las agora?"),
         QStringLiteral("Actualizaciones disponibles. ¿Desea descargarlas ahora?"),
         QStringLiteral("Updates available. Do you want to download them now?")},
        {QStringLiteral("Certifique-se de que nenhum usuário esteja utilizando o sistema."),
         QStringLiteral("Asegúrese de que ningún usuario esté utilizando el sistema."),
         QStringLiteral("Make sure that no user is using the system.")},
        {QStringLiteral("Concluindo atualização..."), QStringLiteral("Concluyendo actualización..."),
         QStringLiteral("Finishing update...")},
        {QStringLiteral("Descompactando arquivos"), QStringLiteral("Descomprimiendo archivos"),
         QStringLiteral("Extracting files")},
        {QStringLiteral("Download da atualização em andamento..."),
         QStringLiteral("Descarga de la actualización en curso..."),
         QStringLiteral("Downloading the update...")},
        {QStringLiteral("Download de imagens em andamento..."),
         QStringLiteral("Descarga de imágenes en curso..."), QStringLiteral("Downloading pictures...")},
        {QStringLiteral("Erro ao baixar "), QStringLiteral("Error al descargar "),
         QStringLiteral("Error downloading ")},
        {QStringLiteral("Erro ao baixar a identificação de versão."),
         QStringLiteral("Error al descargar la identificación de versión."),
         QStringLiteral("Error downloading the version information.")},
        {QStringLiteral("Erro ao conectar-se à nova base. Avise o fornecedor do software "),
         QStringLiteral("Error al conectarse a la nueva base. Avise al proveedor del software "),
         QStringLiteral("Error connecting to the new database. Please inform the software supplier ")},
        {QStringLiteral("Erro de conexão com o banco de dados."),
         QStringLiteral("Error de conexión con la base de datos."),
         QStringLiteral("Database connection error.")},
        {QStringLiteral(
             "Este sistema não pode ser atualizado pois acessa o banco de dados interno da empresa."),
         QStringLiteral(
             "Este sistema no puede actualizarse porque accede a la base de datos interna de la empresa."),
         QStringLiteral("This system cannot be updated because it uses the company's internal database.")},
        {QStringLiteral(
             "Existe uma nova versão do Catálogo Eletrônico TELKA disponível. Deseja baixá-la agora?"),
         QStringLiteral(
             "Hay una nueva versión del Catálogo Electrónico TELKA disponible. ¿Desea descargarla ahora?"),
         QStringLiteral("A new version of the TELKA Electronic Catalogue is available. Do you want to "
                        "download it now?")},
        {QStringLiteral("Falhou..."), QStringLiteral("Falló..."), QStringLiteral("Failed...")},
        {QStringLiteral("Link público não encontrado"), QStringLiteral("Enlace público no encontrado"),
         QStringLiteral("Public link not found")},
        {QStringLiteral("Não foi possível encontrar"), QStringLiteral("No fue posible encontrar"),
         QStringLiteral("Could not find")},
        {QStringLiteral("Não foi possível excluir "), QStringLiteral("No fue posible eliminar "),
         QStringLiteral("Could not delete ")},
        {QStringLiteral("Não foi possível iniciar o processo de descompactação do arquivo "),
         QStringLiteral("No fue posible iniciar el proceso de descompresión del archivo "),
         QStringLiteral("Could not start unpacking the file ")},
        {QStringLiteral("Não foi possível mover TELKAX.FDB para "),
         QStringLiteral("No fue posible mover TELKAX.FDB a "),
         QStringLiteral("Could not move TELKAX.FDB to ")},
        {QStringLiteral("O catálogo está aberto em outra cópia do programa. Feche-a e tente novamente."),
         QStringLiteral("El catálogo está abierto en otra copia del programa. Ciérrela e intente de nuevo."),
         QStringLiteral("The catalogue is open in another copy of the program. Close it and try again.")},
        {QStringLiteral("O catálogo está atualizado."), QStringLiteral("El catálogo está actualizado."),
         QStringLiteral("The catalogue is up to date.")},
        {QStringLiteral("O catálogo está desatualizado."), QStringLiteral("El catálogo está desactualizado."),
         QStringLiteral("The catalogue is out of date.")},
        {QStringLiteral("O catálogo não ficou pronto a tempo."),
         QStringLiteral("El catálogo no estuvo listo a tiempo."),
         QStringLiteral("The catalogue was not ready in time.")},
        {QStringLiteral("Problemas em VERSAO.TXT (verificador não encontrado)"),
         QStringLiteral("Problemas en VERSAO.TXT (verificador no encontrado)"),
         QStringLiteral("Problems in VERSAO.TXT (check value not found)")},
        {QStringLiteral("Sistema atualizado com sucesso"), QStringLiteral("Sistema actualizado con éxito"),
         QStringLiteral("System updated successfully")},
        {QStringLiteral("Tente novamente mais tarde."), QStringLiteral("Intente nuevamente más tarde."),
         QStringLiteral("Please try again later.")},
        {QStringLiteral("Um erro inesperado ocorreu. Reinstale o Catálogo Eletrônico TELKA."),
         QStringLiteral("Ocurrió un error inesperado. Reinstale el Catálogo Electrónico TELKA."),
         QStringLiteral("An unexpected error occurred. Please reinstall the TELKA Electronic Catalogue.")},
        {QStringLiteral("Verificando atualização..."), QStringLiteral("Verificando actualización..."),
         QStringLiteral("Checking for updates...")},
        {QStringLiteral("Verificando versão."), QStringLiteral("Verificando versión."),
         QStringLiteral("Checking version.")},
        {QStringLiteral("Verificando versão..."), QStringLiteral("Verificando versión..."),
         QStringLiteral("Checking version...")},
        {QStringLiteral("Verifique a conexão com a internet ou tente novamente mais tarde."),
         QStringLiteral("Verifique la conexión a internet o intente nuevamente más tarde."),
         QStringLiteral("Check the internet connection or try again later.")},
        {QStringLiteral("Versão atual: "), QStringLiteral("Versión actual: "),
         QStringLiteral("Current version: ")},
        {QStringLiteral("Versão de "), QStringLiteral("Versión de "), QStringLiteral("Version of ")},
        {QStringLiteral("Versão disponível: "), QStringLiteral("Versión disponible: "),
         QStringLiteral("Available version: ")},
        {QStringLiteral("Versão não verificada."), QStringLiteral("Versión no verificada."),
         QStringLiteral("Version not checked.")},
        {QStringLiteral("Versão: "), QStringLiteral("Versión: "), QStringLiteral("Version: ")},
    };
    // The function-local static is built on the first call and reused, so the returned reference
    // stays valid for the rest of the program.
    return linhas;
}

// The messages of fetching and copying the files, with their values.
const QList<QStringList> &modelos()
{
    // Same three columns as tabela(), but each string is a template whose "%1" and "%2" mark where
    // values go. A language may place them in another order, and TraduzMensagemAtualizacao follows
    // each column's own order. Only "%1" and "%2" are recognised, so a template carries at most
    // two values.
    static const QList<QStringList> linhas{
        {QStringLiteral("O servidor parou de responder (%1 s sem dados): %2"),
         QStringLiteral("El servidor dejó de responder (%1 s sin datos): %2"),
         QStringLiteral("The server stopped answering (%1 s without data): %2")},
        {QStringLiteral("O arquivo excede o tamanho máximo de %1 bytes: %2"),
         QStringLiteral("El archivo excede el tamaño máximo de %1 bytes: %2"),
         QStringLiteral("The file exceeds the maximum size of %1 bytes: %2")},
        {QStringLiteral("Não foi possível gravar %1: %2"), QStringLiteral("No fue posible grabar %1: %2"),
         QStringLiteral("Could not write %1: %2")},
        {QStringLiteral("Não foi possível ler %1: %2"), QStringLiteral("No fue posible leer %1: %2"),
         QStringLiteral("Could not read %1: %2")},
        {QStringLiteral("Não foi possível criar %1"), QStringLiteral("No fue posible crear %1"),
         QStringLiteral("Could not create %1")},
        {QStringLiteral("Redirecionamento recusado para %1"),
         QStringLiteral("Redirección rechazada hacia %1"), QStringLiteral("Redirect refused to %1")},
        {QStringLiteral("Endereço inválido: %1"), QStringLiteral("Dirección inválida: %1"),
         QStringLiteral("Invalid address: %1")},
        {QStringLiteral("Arquivo não encontrado: %1"), QStringLiteral("Archivo no encontrado: %1"),
         QStringLiteral("File not found: %1")},
    };
    return linhas;
}

// Maps the Portuguese text to its two translations. The immediately invoked lambda fills it once,
// and the language makes that first initialisation of a function-local static thread-safe.
const QHash<QString, Traducoes> &indice()
{
    static const QHash<QString, Traducoes> porTexto = [] {
        QHash<QString, Traducoes> h;
        // If two rows shared a Portuguese key, QHash::insert would keep the later one.
        for (const QStringList &linha : tabela())
            h.insert(linha.at(0), {linha.at(1), linha.at(2)});
        return h;
    }();
    return porTexto;
}

} // namespace

// Example: with suffix "_ING" and a dictionary that returns "Sair" unchanged, the table gives
// "Exit". If the dictionary has its own English wording for "Sair", that wording is returned
// instead.
QString TraduzAtualizacao(const QString &portugues)
{
    // The dictionary is consulted first even for Spanish or English, so once an installed
    // catalogue translates a text, its wording replaces the built-in one.
    const QString traduzido = Traduz(portugues);
    const QString &sufixo = SufixoIdioma();
    const bool espanhol = sufixo == QLatin1String("_ESP");
    // Returns early when the dictionary produced a different text, or when the language is neither
    // Spanish nor English (Portuguese or an unknown suffix), since the table has only those two
    // extra columns.
    if (traduzido != portugues || (!espanhol && sufixo != QLatin1String("_ING")))
        return traduzido;
    const auto it = indice().constFind(portugues);
    // A text missing from the table stays in Portuguese rather than becoming empty.
    if (it == indice().constEnd())
        return portugues;
    return espanhol ? it->espanhol : it->ingles;
}

// Worked example in English: "Não foi possível gravar C:/a.tmp: access denied" fits the template
// "Não foi possível gravar %1: %2". Its pieces are "Não foi possível gravar ", ": " and "", giving
// %1 = "C:/a.tmp" and %2 = "access denied". The message comes back as "Could not write C:/a.tmp:
// access denied". The values themselves are never translated.
QString TraduzMensagemAtualizacao(const QString &mensagem)
{
    const QString &sufixo = SufixoIdioma();
    // Column 1 is Spanish and column 2 English, matching the row order of modelos(). Column 0
    // covers Portuguese and any other suffix.
    const int coluna = sufixo == QLatin1String("_ESP") ? 1 : sufixo == QLatin1String("_ING") ? 2 : 0;
    if (coluna == 0)
        return mensagem;
    // Built once and shared by every call. The digit after '%' later indexes valores, so only 1
    // and 2 can appear.
    static const QRegularExpression marcador(QStringLiteral("%[12]"));
    // Each template's text around its "%1" and "%2", in their order.
    const auto partes = [](const QString &modelo, QStringList *trechos, QList<int> *numeros) {
        // Position where the next literal piece starts.
        qsizetype de = 0;
        for (auto it = marcador.globalMatch(modelo); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            *trechos << modelo.mid(de, m.capturedStart() - de);
            *numeros << m.captured().at(1).digitValue();
            // Moves past the marker so the next piece starts right after it. The piece added after
            // the loop may be empty, as when a template ends with "%2".
            de = m.capturedEnd();
        }
        *trechos << modelo.mid(de);
    };
    // Templates are tried in list order and the first whose pattern covers the whole message wins,
    // so the order decides between templates that could both match.
    for (const QStringList &modelo : modelos()) {
        QStringList trechos;
        QList<int> numeros;
        partes(modelo.first(), &trechos, &numeros);
        // Literal pieces are escaped so characters such as "(" or "." in a template stand only for
        // themselves. Each marker becomes the capture group "(.*)".
        QString padrao = QRegularExpression::escape(trechos.first());
        for (int i = 1; i < trechos.size(); ++i)
            padrao += QStringLiteral("(.*)") + QRegularExpression::escape(trechos.at(i));
        // Anchoring makes the pattern cover the whole message, and DotMatchesEverythingOption lets
        // a value span line breaks. Because the groups are greedy, a message holding more ": "
        // than its template splits at the last one, leaving the extra ones inside %1.
        const QRegularExpression expressao(QRegularExpression::anchoredPattern(padrao),
                                           QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch achado = expressao.match(mensagem);
        // A message that this template does not cover is tried against the next one.
        if (!achado.hasMatch())
            continue;
        // Three slots so that a marker's digit indexes directly, and slot 0 stays empty. Capture
        // i+1 belongs to the i-th marker found in the Portuguese template, which may be %2 before
        // %1.
        QStringList valores(3);
        for (int i = 0; i < numeros.size(); ++i)
            valores[numeros.at(i)] = achado.captured(i + 1);
        QStringList alvo;
        QList<int> alvoNumeros;
        // The target template is split the same way, and its own marker order decides which value
        // follows each piece.
        partes(modelo.at(coluna), &alvo, &alvoNumeros);
        // Values go in as they are, even one that holds "%2".
        QString texto = alvo.first();
        // Each piece after the first is preceded by the value its marker names. A marker missing
        // from the Portuguese template would insert its empty slot.
        for (int i = 0; i < alvoNumeros.size(); ++i)
            texto += valores.at(alvoNumeros.at(i)) + alvo.at(i + 1);
        return texto;
    }
    // A text that fits no template is returned untouched.
    return mensagem;
}
