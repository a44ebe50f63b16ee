/*
 * Supplies three fixed phrase lists, each a function-local static QStringList built on its first
 * call and returned by const reference. All callers therefore share one instance for the whole
 * run, and no call rebuilds or copies it. The lists hold text only, so what distinguishes two
 * entries is their text and their position in the list.
 */
#include "FrasesFixas.h"

// Texts other parts of the program pass to Traduz at run time, in the order
// the phrase list takes them. Trailing blanks belong to the phrases.

const QStringList &FrasesFixasGrupoA()
{
    // Group A holds 56 entries. "Não foi possível excluir " appears twice, at positions 18 and 36
    // counting from zero. Removing either copy, or inserting or reordering entries, moves every
    // later phrase to another position. Entries differing only in case, like the sold-separately
    // pairs near the end, are distinct strings.
    static const QStringList frases{
        QStringLiteral("Peça"),
        QStringLiteral("Reparo"),
        QStringLiteral("Ref.Fabric."),
        QStringLiteral("Veículo"),
        QStringLiteral("Montadora"),
        QStringLiteral("Componente"),
        QStringLiteral("O sistema parece estar sendo executado em modo de compatibilidade. Por favor, "
                       "desative essa opção nas propriedades do atalho do programa."),
        QStringLiteral("Referência sem Peça/Reparo publicado."),
        QStringLiteral("Registro não encontrado. Informe o fornecedor do software."),
        QStringLiteral("Erro de conexão com o banco de dados."),
        QStringLiteral("Verificando atualização..."),
        QStringLiteral("O programa não foi encontrado na rede para verificar atualizações."),
        QStringLiteral("O catálogo será reiniciado com o idioma selecionado."),
        QStringLiteral("Verificando versão. Isso pode levar alguns instantes."),
        QStringLiteral("Falhou..."),
        QStringLiteral("Link público não encontrado"),
        QStringLiteral("Um erro inesperado ocorreu. Reinstale o Catálogo Eletrônico TELKA."),
        QStringLiteral("Erro ao baixar a identificação de versão."),
        QStringLiteral("Não foi possível excluir "),
        QStringLiteral("O catálogo está desatualizado."),
        QStringLiteral("Versão atual: "),
        QStringLiteral("Versão disponível: "),
        QStringLiteral(
            "Existe uma nova versão do Catálogo Eletrônico TELKA disponível. Deseja baixá-la agora?"),
        QStringLiteral("O catálogo está atualizado."),
        QStringLiteral("Versão de "),
        QStringLiteral("Atualizações disponíveis. Deseja baixá-las agora?"),
        QStringLiteral("Atenção"),
        QStringLiteral("Download da atualização em andamento..."),
        QStringLiteral("Download de imagens em andamento..."),
        QStringLiteral("Erro ao baixar "),
        QStringLiteral("Problemas em versao.txt (verificador não encontrado)"),
        QStringLiteral("Arquivo versao.txt não foi encontrado. Tente novamente mais tarde. Talvez seja "
                       "preciso reinstalar o programa."),
        QStringLiteral("Descompactando arquivos"),
        QStringLiteral("Não foi possível iniciar o processo de descompactação do arquivo db.exe"),
        QStringLiteral("Concluindo atualização..."),
        QStringLiteral("Erro ao conectar-se à nova base. Avise o fornecedor do software "),
        QStringLiteral("Não foi possível excluir "),
        QStringLiteral("Não foi possível mover TELKAX.FDB para "),
        QStringLiteral("O catálogo será encerrado"),
        QStringLiteral("Sistema atualizado com sucesso"),
        QStringLiteral("Versão: "),
        QStringLiteral("*Problemas na atualização..."),
        QStringLiteral("Observações:"),
        QStringLiteral("Esse produto não possui figura detalhada"),
        QStringLiteral("Não foi possível encontrar"),
        QStringLiteral("Versão não verificada."),
        QStringLiteral("Tente novamente mais tarde."),
        QStringLiteral("Atualização disponível."),
        QStringLiteral("Produto não vendido separadamente"),
        QStringLiteral("Produto vendido separadamente"),
        QStringLiteral("VENDIDO SEPARADAMENTE"),
        QStringLiteral("NÃO VENDIDO SEPARADAMENTE"),
        QStringLiteral("Não compõe o conjunto"),
        QStringLiteral("PRODUTO SUBSTITUÍDO POR"),
        QStringLiteral("PRODUTO NÃO COMERCIALIZADO"),
        QStringLiteral("(Especifique aqui a sua dúvida) - Catálogo Eletrônico TELKA"),
    };
    // The reference stays valid until program exit, since the static outlives every caller.
    return frases;
}

const QStringList &FrasesFixasGrupoB()
{
    // Group B holds 10 entries with no repeated text; it is a separate list, so edits here leave
    // the positions in groups A and C unchanged.
    static const QStringList frases{
        QStringLiteral("Tela Capturada através do Catálogo Eletrônico TELKA"),
        QStringLiteral("Não foi possível abrir o Outlook para enviar o email. Verifique se o programa está "
                       "instalado e configurado corretamente."),
        QStringLiteral("Produto 1 não foi encontrado."),
        QStringLiteral("Produto 2 não foi encontrado."),
        QStringLiteral("Informe os Produtos antes de comparar."),
        QStringLiteral("informativos não lidos"),
        QStringLiteral("Produto não publicado ou não atende a este mercado."),
        QStringLiteral("Histórico de Pesquisa"),
        QStringLiteral("Favoritos"),
        QStringLiteral("Clique para abrir o Subconjunto"),
    };
    return frases;
}

const QStringList &FrasesFixasGrupoC()
{
    // Group C holds 32 entries. "Verificando versão." and "Verificando versão..." differ only in
    // punctuation, and group A has a longer phrase with the same opening words; each is its own
    // string and none stands in for another. The single word "Erro" is a whole entry of its own.
    static const QStringList frases{
        QStringLiteral("Verificando versão."),
        QStringLiteral("Verificando versão..."),
        QStringLiteral("Nenhum informativo encontrado."),
        QStringLiteral("Não foi possível criar o arquivo de "),
        QStringLiteral("Não foi possível abrir o arquivo de "),
        QStringLiteral("Não foi possível abrir/excluir o arquivo de "),
        QStringLiteral("O sistema será finalizado para atualização..."),
        QStringLiteral("Configurando"),
        QStringLiteral("Informe o código"),
        QStringLiteral("Sistema configurado com êxito."),
        QStringLiteral("O sistema está atualizando. Tente mais tarde..."),
        QStringLiteral("Certifique-se de que nenhum usuário esteja utilizando o sistema."),
        QStringLiteral("Erro"),
        QStringLiteral("Erro Midas.dll. Avise o fornecedor do software"),
        QStringLiteral("Eletrônicos"),
        QStringLiteral("Pneumáticos"),
        QStringLiteral("Elétrico/Eletrônicos"),
        QStringLiteral("Equipamentos de Teste"),
        QStringLiteral("Descrição"),
        QStringLiteral("Nº TELKA"),
        QStringLiteral("Reparo / Descrição"),
        QStringLiteral("Número Montadora"),
        QStringLiteral("Aplicação"),
        QStringLiteral("Substituído por"),
        QStringLiteral("Exportando"),
        QStringLiteral("Erro ao exportar em PDF"),
        QStringLiteral("Encerrando o Catálogo..."),
        QStringLiteral("Verifique a conexão com a internet ou tente novamente mais tarde."),
        QStringLiteral("O Catálogo será reiniciado."),
        // The supersession chain of the part view.
        QStringLiteral("não publicado neste mercado"),
        QStringLiteral("inativo"),
        QStringLiteral("volta a"),
    };
    // As with the other groups, the language runs the static's initialization only once, even when
    // several threads make the first call at the same time.
    return frases;
}
