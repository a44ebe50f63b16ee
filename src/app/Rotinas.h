#pragma once

// The shared routines every screen uses, in one include.

#include "Globais.h"
#include "RotinasAmbiente.h"
#include "RotinasArquivos.h"
#include "RotinasDados.h"
#include "RotinasLayout.h"
#include "RotinasMensagens.h"
#include "RotinasTexto.h"
#include "i18n/Traduz.h"
