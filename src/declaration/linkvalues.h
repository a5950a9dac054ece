// The employment link as the entry screens, the batch work and the import see it: the
// establishment it belongs to (with the values its rules read), the reference year, and the
// storage forms of BD8Vinc (amounts in centavos of 9 or 8 digits, ddmm dates, zero-filled codes)
// with the way each is shown.
#pragma once

#include "declaration/currentestablishment.h"
#include "declaration/fieldverdict.h"
#include "store/establishments.h"
#include "store/record.h"

#include <QString>

#include <array>

namespace paveno::declaration {

using VincVerdict = FieldVerdict<store::TableFamily::Vinc>;

namespace link {

namespace vinc = store::vinc;

// The establishment a link is keyed in, with what the link rules read of it.
struct LinkContext {
  store::EstablishmentKey key;
  QString razao;
  QString tipoInscricao;            // "1" CNPJ, anything else CEI
  bool encerraAnoSeguinte = false;  // closes in the year after the base year
  QString inEncerramento;           // InEncerramentoAtividade
  QString daEncerramento;           // DaEncerramentoAtividade, ddmmyyyy
  QString cnae;                     // CoCnae2
  QString natureza;                 // CoNaturezaJuridica

  // The base year as a number, one more when the establishment closes the year after; the
  // program's base year when the stored one is no number.
  int anoReferencia() const;
  QString anoReferenciaTexto() const { return QString::number(anoReferencia()); }
  // The year box beside the termination date (empty when the closing year is neither).
  QString anoDesligamento() const;

  static LinkContext of(const CurrentEstablishment& current, const store::Record* emp);
};

// "<razão> - CNPJ: 99.999.999/9999-99 | Prefixo: 00 - Informações Referentes ao Empregado / Servidor"
QString linkCaption(const LinkContext& c);

// The twelve months in order, with their overtime fields.
inline constexpr std::array<vinc::FieldId, 12> kMeses{
    vinc::VaJaneiroEmpregado,  vinc::VaFevereiroEmpregado, vinc::VaMarcoEmpregado,    vinc::VaAbrilEmpregado,
    vinc::VaMaioEmpregado,     vinc::VaJunhoEmpregado,     vinc::VaJulhoEmpregado,    vinc::VaAgostoEmpregado,
    vinc::VaSetembroEmpregado, vinc::VaOutubroEmpregado,   vinc::VaNovembroEmpregado, vinc::VaDezembroEmpregado};
inline constexpr std::array<vinc::FieldId, 12> kHoras{
    vinc::HoTrabalhadasJaneiro, vinc::HoTrabalhadasFevereiro, vinc::HoTrabalhadasMarco,
    vinc::HoTrabalhadasAbril,   vinc::HoTrabalhadasMaio,      vinc::HoTrabalhadasJunho,
    vinc::HoTrabalhadasJulho,   vinc::HoTrabalhadasAgosto,    vinc::HoTrabalhadasSetembro,
    vinc::HoTrabalhadasOutubro, vinc::HoTrabalhadasNovembro,  vinc::HoTrabalhadasDezembro};
// The leave rows: motive, start, end.
struct Afastamento {
  vinc::FieldId motivo, inicio, fim;
};
inline constexpr std::array<Afastamento, 3> kAfastamentos{
    Afastamento{vinc::CoMotivoPrimAfas, vinc::DaInicioprimeiroAfas, vinc::DaFinalPrimeiroAfas},
    Afastamento{vinc::CoMotivoSeguAfas, vinc::DaInicioSegundoAfas, vinc::DaFinalSegundoAfas},
    Afastamento{vinc::CoMotivoTercAfas, vinc::DaInicioTerceiroAfas, vinc::DaFinalTerceiroAfas}};
// The rescission amounts in screen order, and the month count of the last three.
inline constexpr std::array<vinc::FieldId, 5> kVerbas{vinc::VaGlobalFerias, vinc::VaGlobalMultas,
                                                      vinc::VaGlobalBcoHoras, vinc::VaGlobalDissidio,
                                                      vinc::VaGlobalGratificacoes};
inline constexpr std::array<vinc::FieldId, 3> kCompetencias{vinc::QtCompBcoHoras, vinc::QtCompDissidio,
                                                            vinc::QtCompGratificacoes};
// The union contributions: CNPJ and total.
struct Contribuicao {
  vinc::FieldId cnpj, valor;
  const char* tipo;  // the entity kind the critics take
};
inline constexpr std::array<Contribuicao, 5> kContribuicoes{
    Contribuicao{vinc::CoCNPJSindical, vinc::VaGlobalSindical, "sindical"},
    Contribuicao{vinc::CoCNPJPrimAssociativa, vinc::VaGlobalPrimAssociativa, "associativa"},
    Contribuicao{vinc::CoCNPJSegAssociativa, vinc::VaGlobalSegAssociativa, "associativa"},
    Contribuicao{vinc::CoCNPJAssistencial, vinc::VaGlobalAssistencial, "assistencial"},
    Contribuicao{vinc::CoCNPJConfederativa, vinc::VaGlobalConfederativa, "confederativa"}};

// Amounts. Shown: "1.234,56" ("0,00" for empty or zeros). Stored: the centavos zero-filled to
// the width. A text that is an amount is stored as what it shows ("1500" is R$ 1.500,00, the
// way its box shows it once left); any other text loses its '.' and ',' and is zero-filled.
QString valorExibido(const QString& stored);
QString valorArmazenado(const QString& shown, int width);
// The check of an amount box: 0040 when the text is no amount, 0315 when its stored form needs
// more than width digits; stored and shown forms when it is one.
struct ValorBox {
  QString codigo;  // empty when the text is an amount of the width
  QString armazenado;
  QString exibicao;
};
ValorBox valorBox(const QString& text, int width);
// An amount as a number of centavos (0 for empty or not digits).
qint64 centavos(const QString& stored);
bool valorZero(const QString& shownOrStored);  // empty, "0,00" or zeros

QString zeros(const QString& text, int width);  // trimmed, zero-filled on the left

// Loading a stored row for the screen: placeholders of zeros emptied, the leave days and month
// counts in their zero forms, the work-card series zero-filled.
void paraTela(store::Record& row);
// Before storing: the zero-filling of every code, date and count, and "00000" for an empty
// work-card series.
void paraArmazenamento(store::Record& row);

// A new link of the establishment: the key fields and the defaults of an untouched row.
store::Record novoVinculo(const LinkContext& c);

}  // namespace link
}  // namespace paveno::declaration
