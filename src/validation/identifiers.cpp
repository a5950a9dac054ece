// Identification critics: which identifier an inscription proves to be, and names that some
// well-known organisations must carry.
#include "validation/identifiers.h"

#include "base/codigomensagem.h"
#include "validation/checkdigits.h"
#include "validation/helpers.h"
#include "validation/textutil.h"

namespace paveno::validation {

using namespace Qt::StringLiterals;
using texto::aparado;

namespace {

// Organisations whose CNPJ root fixes how the company name must begin: declarations of these
// roots were repeatedly sent under a branch's or a department's name.
struct Organizacao {
  // raiz is compared with the first eight characters of the trimmed CNPJ. nome is the prefix that
  // comecaMaiusculo requires at the start of the company name.
  QStringView raiz;
  QStringView nome;
};

// Several roots share one name prefix. CriticaRazaoSocial returns on the first entry whose root
// matches.
constexpr Organizacao kOrganizacoes[] = {
    {u"00000000", u"BANCO DO BRASIL"}, {u"40719256", u"CENTRO DE DADOS"}, {u"00360305", u"CAIXA ECONOMICA"},
    {u"61411633", u"BANCO DO ESTADO"}, {u"60746948", u"BANCO BRADESCO"},  {u"46195079", u"JAU PREFEITURA"},
    {u"18715607", u"SECRETARIA ESTA"}, {u"00177555", u"POPFERRO COMERC"}, {u"01103165", u"LUXOR ENGENHARI"},
    {u"01612651", u"PREFEITURA DE G"}, {u"02516579", u"ASSOCIACAO COMU"}, {u"00936368", u"CPM DA ESCOLA M"},
    {u"13104740", u"PREFEITURA MUNI"}, {u"14217327", u"PREFEITURA MUNI"}, {u"18363937", u"PREFEITURA MUNI"},
    {u"88824099", u"PREFEITURA MUNI"}, {u"00179531", u"PREFEITURA MUNI"}, {u"01613123", u"PREFEITURA MUNI"},
    {u"01616520", u"PREFEITURA MUNI"}, {u"01783705", u"PREFEITURA MUNI"}, {u"07063589", u"PREFEITURA MUNI"},
    {u"07540180", u"PREFEITURA MUNI"}, {u"08742264", u"PREFEITURA MUNI"}, {u"12200317", u"PREFEITURA MUNI"},
    {u"13110218", u"PREFEITURA MUNI"}, {u"13348479", u"PREFEITURA MUNI"}, {u"13751102", u"PREFEITURA MUNI"},
    {u"13786520", u"PREFEITURA MUNI"}, {u"13908702", u"PREFEITURA MUNI"}, {u"14197586", u"PREFEITURA MUNI"},
    {u"14235899", u"PREFEITURA MUNI"}, {u"17914128", u"PREFEITURA MUNI"}, {u"18295329", u"PREFEITURA MUNI"},
    {u"18312108", u"PREFEITURA MUNI"}, {u"18400945", u"PREFEITURA MUNI"}, {u"20905865", u"PREFEITURA MUNI"},
    {u"23456650", u"PREFEITURA MUNI"}, {u"23555196", u"PREFEITURA MUNI"}, {u"87612974", u"PREFEITURA MUNI"},
    {u"55356653", u"PREFEITURA MUNI"},
};

// One number can satisfy both check-digit rules. The caller therefore supplies the codes for
// "both" and "neither", while the codes for CNPJ only and CEI only are fixed.
QString classifica(QStringView v, const QString& ambos, const QString& nenhum) {
  const bool cnpj = CnpjValido(v);
  const bool cei = CeiValido(v);
  if (cnpj && cei) return ambos;
  if (cnpj) return u"0051"_msg;
  if (cei) return u"0052"_msg;
  return nenhum;
}

bool digitoOuMaiuscula(QChar c) { return texto::ehDigito(c) || (c >= u'A' && c <= u'Z'); }

}  // namespace

QString CriticaInscricao(QStringView inscricao) {
  const QStringView v = aparado(inscricao);
  if (v.isEmpty()) return u"0055"_msg;
  // The width is fixed at 14 and is checked before any check digit. A 13-digit value answers
  // "0040" and a 15-digit one answers "X".
  const QString largura = CriticaNumerico(v, 14);
  if (!texto::aceito(largura)) return largura;
  return classifica(v, u"0050"_msg, u"0053"_msg);
}

QString CriticaInscricaoResponsavel(QStringView inscricao, int modo) {
  const QStringView v = aparado(inscricao);
  if (v.isEmpty() || SoZeros(v)) return u"0055"_msg;
  // The width used is the value's own length, so this step refuses only non-digits. A value of any
  // length reaches the check-digit tests.
  const QString largura = CriticaNumerico(v, int(v.size()));
  if (!texto::aceito(largura)) return largura;
  if (modo == 11) {
    // A value that starts "000" is judged on the 11 characters that follow; any other value is
    // judged whole. Example: "00012345678901" is checked as "12345678901".
    const QStringView cpf = texto::inicio(v, 3) != u"000" ? v : texto::trecho(v, 3, 11);
    if (SoZeros(cpf)) return u"0055"_msg;
    return CpfValido(cpf) ? u"0056"_msg : u"0054"_msg;
  }
  return classifica(v, u"0049"_msg, u"0054"_msg);
}

QString CriticaTipoInscricao(QStringView tipo) {
  const QStringView t = aparado(tipo);
  if (t.isEmpty()) return u"0132"_msg;
  const QString largura = CriticaNumerico(t, 1);
  if (!texto::aceito(largura)) return largura;
  return t == u"1" || t == u"3" ? u"0000"_msg : u"0130"_msg;
}

QString CriticaTipoInscricaoResponsavel(QStringView tipo) {
  const QStringView t = aparado(tipo);
  if (t.isEmpty()) return u"0128"_msg;
  const QString largura = CriticaNumerico(t, 1);
  if (!texto::aceito(largura)) return largura;
  return texto::umDe(t, {u"1", u"3", u"4"}) ? u"0000"_msg : u"0129"_msg;
}

QString CriticaInscricaoTipo(QStringView inscricao, QStringView tipo) {
  const QStringView v = aparado(inscricao);
  const QStringView t = aparado(tipo);
  // A missing inscription or type is left to the other critics. Only types "1" and "3" are judged,
  // and an all-zero number is refused even when its check digits pass.
  if (v.isEmpty() || t.isEmpty() || SoZeros(t)) return u"0000"_msg;
  if (t == u"1") return CnpjValido(v) && !SoZeros(v) ? u"0000"_msg : u"0134"_msg;
  if (t == u"3") return CeiValido(v) && !SoZeros(v) ? u"0000"_msg : u"0135"_msg;
  return u"0000"_msg;
}

QString CriticaInscricaoTipoResponsavel(QStringView inscricao, QStringView tipo) {
  const QStringView v = aparado(inscricao);
  const QStringView t = aparado(tipo);
  // Type "4" is judged as a CPF. Any other type keeps valida true and passes.
  if (v.isEmpty() || SoZeros(v) || t.isEmpty() || SoZeros(t)) return u"0000"_msg;
  bool valida = true;
  if (t == u"1") {
    valida = CnpjValido(v);
  } else if (t == u"3") {
    valida = CeiValido(v);
  } else if (t == u"4") {
    valida = CpfValido(v);
  }
  return valida ? u"0000"_msg : u"0131"_msg;
}

QString CriticaPrefixo(QStringView prefixo) {
  const QStringView p = aparado(prefixo);
  if (p.isEmpty()) return u"0061"_msg;
  // The first character is checked before the length. "A" answers "0062", "AB" answers "0000",
  // "A-" and "-B" answer "0060", and "ABC" answers "X".
  if (!digitoOuMaiuscula(p[0])) return u"0060"_msg;
  if (p.size() == 2) return digitoOuMaiuscula(p[1]) ? u"0000"_msg : u"0060"_msg;
  if (p.size() == 1) return u"0062"_msg;
  return u"X"_s;
}

QString CriticaRazaoSocial(QStringView nome, QStringView cnpj) {
  const QStringView n = aparado(nome);
  if (n.isEmpty()) return u"0110"_msg;
  const QString textual = CriticaTexto(n);
  if (!texto::aceito(textual)) return textual;
  // Only a name that is exactly MATRIZ or FILIAL, in any case, is refused. Longer names containing
  // those words pass.
  if (texto::igualMaiusculo(n, u"MATRIZ") || texto::igualMaiusculo(n, u"FILIAL")) return u"0111"_msg;
  // A CNPJ shorter than eight characters, including an empty one, skips the table check.
  const QStringView raiz = texto::inicio(aparado(cnpj), 8);
  if (raiz.size() == 8) {
    for (const Organizacao& o : kOrganizacoes) {
      if (o.raiz == raiz) return texto::comecaMaiusculo(n, o.nome) ? u"0000"_msg : u"3727"_msg;
    }
  }
  return u"0000"_msg;
}

}  // namespace paveno::validation
