#pragma once

#include <QString>

namespace testsupport {

// Builds the small hand-made catalogue the tests run against: TELKA.FDB and
// IMG.FDB in dir (which must not hold them yet). Paths may carry a server
// prefix ("localhost:"), in which case the server creates the files.
void buildFixture(const QString &dir, const QString &serverPrefix = {});

// Keys of the fixture rows tests refer to.
namespace fixture {
inline constexpr int kPartPedal = 1;   // part, both markets, with kit and components
inline constexpr int kPartChamber = 2; // part, ABR only
inline constexpr int kPartRelay = 3;   // part, ALA only
inline constexpr int kComponentPiston = 4;
inline constexpr int kComponentSpring = 5;
inline constexpr int kPartInactive = 6; // ATIVO 'NAO', discontinued, substitute 1
inline constexpr int kKitPedal = 1;
inline constexpr int kRefToInactive = 3; // cross reference whose part is inactive
} // namespace fixture

} // namespace testsupport
