// The tables of the mesh check: its messages with their kinds, the largest bar ends
// per wire diameter and the texts of its three verdicts.
#include "mesh/MeshRules.h"

namespace koltra {

// Returns one table built on the first call and shared by every later call. The index is the
// message number. The last listed slot has no kind and empty text.
const std::array<MeshMessage, kMeshMessageSlots>& MeshMessages() {
  static const std::array<MeshMessage, kMeshMessageSlots> messages{{
      {kMeshKindError, "Allmänt fel: nätet kan ej tillverkas!"},
      {kMeshKindAdvice, "För många delningar på tvärtrådar angivna (max 3)"},
      {kMeshKindAdvice, "För kort delning på tvärtråd angiven (min 25)"},
      {kMeshKindAdvice, "För lång delning på tvärtråd angiven (max 1500)"},
      {kMeshKindError, "Tvärtråd med mindre än två svetspunkter finns"},
      {kMeshKindAdvice, "För kort stångände på tvärtråd"},
      {kMeshKindAdvice, "För lång stångände på tvärtråd"},
      {kMeshKindError, "Delning för längsstänger måste vara multipel av 25 mm"},
      {kMeshKindAdvice, "Längstråd med mindre än två svetspunkter finns"},
      {kMeshKindAdvice, "För lång bakre stångände på längstråd"},
      {kMeshKindAdvice, "För lång främre stångände på längstråd"},
      {kMeshKindAdvice, "För kort stångände på längstråd"},
      {kMeshKindAdvice, "För kort delning på längsstång för nät med bredd > 2700"},
      {kMeshKindAdvice, "För stor skillnad mellan dimensioner på längs/tvärstång"},
      {kMeshKindAdvice, "Rakjärn är placerade för nära eller i bockningsområde"},
      {kMeshKindError, "Nätet är för brett för att kunna tillverkas"},
      {kMeshKindAdvice, "Nät bredare än 3050 mm är dyra att transportera"},
      {kMeshKindAdvice, "Ur hanteringssynpunkt är nätbredder på upp till 2450 mm att föredra"},
      {kMeshKindAdvice, "Nätet är för smalt för tillverkning"},
      {kMeshKindAdvice, "Nätet är för långt för att kunna tillverkas"},
      {kMeshKindAdvice, "Nätet är för kort för tillverkning"},
      {kMeshKindError, "Minst två stänger i samma position"},
      {kMeshKindError, "Ofullständig indata eller okända stålsorter/dimensioner"},
      {kMeshKindError, "Ofullständig indata på Längsstång 2"},
      {kMeshKindAdvice, "Antal nät eller nätnr är ej angivet"},
      {kMeshKindNone, ""},
  }};
  return messages;
}

std::string MeshMessageLine(int m) {
  // The index is not checked, so m must lie in 0..kMeshMessageSlots - 1.
  const MeshMessage& message = MeshMessages()[m];
  // Errors get "Fel: " and advice gets "Råd: ". Any other kind gets no prefix, so the empty last
  // slot yields an empty line. For example, message 4 is an error and gives "Fel: Tvärtråd med
  // mindre än två svetspunkter finns".
  std::string prefix = message.Kind == kMeshKindError    ? "Fel: "
                       : message.Kind == kMeshKindAdvice ? "Råd: "
                                                         : "";
  return prefix + std::string(message.Text);
}

// Fills limit and returns true only for diameters 4..16. For any other diameter it returns false
// and leaves limit as the caller had it.
bool MeshEndLimitFor(int diameter, MeshEndLimit& limit) {
  // MeshEndLimits, diameters 4..16.
  static const std::array<MeshEndLimit, 13> limits{{
      {450, 800, 250},    // 4
      {450, 800, 250},    // 5
      {550, 1000, 300},   // 6
      {650, 1200, 350},   // 7
      {750, 1500, 400},   // 8
      {850, 1500, 350},   // 9
      {1000, 1500, 500},  // 10
      {1000, 1500, 600},  // 11
      {1000, 1500, 600},  // 12
      {1000, 1500, 600},  // 13
      {1000, 1500, 600},  // 14
      {1000, 1500, 600},  // 15
      {1200, 1700, 600},  // 16
  }};
  if (diameter < 4 || diameter > 16) return false;
  // Rows start at diameter 4. For example, diameter 10 reads row 6, {1000, 1500, 500}.
  limit = limits[diameter - 4];
  return true;
}

std::string_view MeshVerdictText(MeshVerdict verdict) {
  // Faulty breaks out of the switch. Any value outside the three cases also falls to the final
  // return, so both get the text for an incomplete or unmanufacturable mesh.
  switch (verdict) {
    case MeshVerdict::Ok:
      return "Nätet verkar vara OK!";
    case MeshVerdict::Doubtful:
      return "Nätet innehåller tveksamheter, bör eventuellt kollas med leverantör!";
    case MeshVerdict::Faulty:
      break;
  }
  return "Nätet är ofullständigt angivet eller är EJ tillverkningsbart!";
}

MeshVerdict MeshCheckResult::Verdict() const {
  // Ok wins even when HasError is set. Without Ok, the error flag decides between Faulty and
  // Doubtful.
  if (Ok) return MeshVerdict::Ok;
  return HasError ? MeshVerdict::Faulty : MeshVerdict::Doubtful;
}

}  // namespace koltra
