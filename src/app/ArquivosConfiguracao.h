#pragma once

// Readers and writers of the settings files beside the program. Every path
// is PastaPrograma() + the file name unless a folder is given.

#include <QString>

// conf.sis: its presence switches to the internal-database mode.
struct ConfSis
{
    bool existe = false;
    QString bancoDados;          // line 0: the catalogue database
    QString caminhoBancoRede;    // line 1: CaminhoBancoRede
    QString caminhoProgramaRede; // line 2, "TELKA.exe" read as "Catalogo.exe"
    // The picture database: bancoDados with "TELKA.FDB" replaced by
    // "IMG.FDB", ignoring case.
    QString bancoImagens() const;
};
ConfSis LerConfSis(const QString &pasta = {});

// Param.sis as the entry point reads it: beside the program file, found by
// replacing its name "Catalogo" with "Param.sis" (ignoring case), so that a
// program file of another name sees no file; whole content equal to "1".
bool ParamSisVirtualEntrada(const QString &arquivoPrograma);
// Param.sis as the start-up reads it: line 0 equal to "1".
bool ParamSisVirtual(const QString &pasta = {});
void GravaParamSis(bool virtualLigado, const QString &pasta = {});

// lang.sis: the whole content (the language suffix as written).
QString LerLangSis(const QString &pasta = {});
void GravaLangSis(const QString &sufixo, const QString &pasta = {});

// url.sis: the whole content, when it is a web (http or https) address;
// otherwise empty.
QString LerUrlSis(const QString &pasta = {});
void GravaUrlSis(const QString &url, const QString &pasta = {});

// Version.txt: version marker; only its existence counts.
bool ExisteVersionTxt(const QString &pasta = {});
void GravaVersionTxt(const QString &versaoArquivo, int versaoNumero, const QString &pasta = {});
