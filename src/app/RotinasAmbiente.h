#pragma once

// Checks of the environment made at start-up and the download routine.

#include <QString>

class QObject;
class QWidget;

// Free space of the current folder's disk: below 10 MB a warning and false;
// 10 to 20 MB a warning and true; more, true silently.
bool EspacoEmDisco();
bool ModoCompatibilidade();
int VersaoWindows();
// A running process whose program file name or full path equals nome,
// ignoring case.
bool ProcessoAtivo(const QString &nome);
// The window shows a vertical or horizontal scroll bar.
bool TemBarraRolagem(QWidget *janela);
// The developer marker file exists.
bool MaquinaDesenvolvimento();
// The local-table store works; otherwise (after the error box when asked)
// the application is ended and the result is false.
bool ChecaMidas(bool mostraMensagens);
// Points RootDirectory of the engine's "firebird.conf" (beside the program,
// or in the user's folder of an installed program) at the folder holding it;
// see the implementation for the result.
bool AjustaFireBirdConf(bool permiteInserir);
// Sets up the in-process engine once per process for the program at
// PastaPrograma(): its root and the lock folder every copy sharing the
// databases uses. Throws db::DatabaseError when that cannot be arranged.
void ConfiguraMotorBanco();
// Downloads endereco (fresh every call); see platform::download.
bool BaixarArquivo(const QString &endereco, const QString &arquivoDestino, bool geraErro = false,
                   QObject *dono = nullptr);
