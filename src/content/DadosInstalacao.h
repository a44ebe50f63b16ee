#pragma once

#include <QString>

// The maker's addresses the catalogue data does not carry; an installation
// may set others before the main window is made.
namespace conteudo {

// The technical-support address the support picture writes to.
QString &EmailSuporteTecnico();
// The maker's web site (scheme and host) that serves the privacy policy.
QString &SiteFabricante();
// The privacy-policy page: the site followed by its fixed path.
QString EnderecoPoliticaPrivacidade();

} // namespace conteudo
