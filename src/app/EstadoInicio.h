#pragma once

#include <QString>

// Process-wide values the start-up decides once and other screens read: the
// run mode and the network paths of a company installation.

// Local-database mode (no conf.sis, no developer machine).
bool &BancoLocal();
// conf.sis line 1: the catalogue database in the maintained network folder.
QString &CaminhoBancoRede();
// conf.sis line 2 with "TELKA.exe" turned into "Catalogo.exe".
QString &CaminhoProgramaRede();
// Set when the program is about to replace itself from the network folder.
bool &FechandoParaAtualizar();
// The parameter pictures already read their language columns.
bool &ImagensVinculadas();
