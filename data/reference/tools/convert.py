#!/usr/bin/env python3
"""Writes the reference lists data/reference/<Table>.csv from the public lists kept in
data/reference/sources/ and the small code lists of the declaration held below.

The generated CSVs are never edited by hand: change a source or a rule here, run

    python3 data/reference/tools/convert.py

and commit the source, this script and the regenerated CSVs together. The header of each CSV
is the field list of its table in src/store/referencetables.cpp; the build refuses a CSV whose
header or widths disagree. tb8MSG.csv (the message catalogue) is not written here.

The rules (name normalisation, CEP derivation, CBO flags) are explained in
data/reference/SOURCES.md; keep the two in step.
"""

import csv
import io
import os
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
REFERENCE = os.path.dirname(HERE)
SOURCES = os.path.join(REFERENCE, "sources")


class ConversionError(Exception):
    pass


def read_source(name):
    with open(os.path.join(SOURCES, name), encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def write_table(table, fields, rows):
    """fields: [(name, width)]; width None for a boolean written as 1/0."""
    names = [f for f, _ in fields]
    seen = set()
    for row in rows:
        if len(row) != len(fields):
            raise ConversionError(f"{table}: row {row} has {len(row)} values, expected {len(fields)}")
        for (name, width), value in zip(fields, row):
            if width is None:
                if value not in ("0", "1"):
                    raise ConversionError(f"{table}: {name} = {value!r} is not 0/1")
            elif len(value) > width:
                raise ConversionError(f"{table}: {name} = {value!r} is wider than {width}")
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n", quoting=csv.QUOTE_MINIMAL)
    writer.writerow(names)
    for row in rows:
        writer.writerow(row)
    path = os.path.join(REFERENCE, table + ".csv")
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(out.getvalue())
    return len(rows)


def check_unique(table, rows, key_columns):
    keys = [tuple(r[i] for i in key_columns) for r in rows]
    if len(keys) != len(set(keys)):
        raise ConversionError(f"{table}: repeated key")


# --- Names ------------------------------------------------------------------------------------

def plain_upper(text):
    """Upper case without accents, an apostrophe replaced by a blank ("D'Oeste" -> "D OESTE").

    Municipality names are copied by the screens into the declaration, whose text critic accepts
    only printable ASCII without quotes; the table must hold that very form."""
    decomposed = unicodedata.normalize("NFD", text)
    stripped = "".join(c for c in decomposed if not unicodedata.combining(c))
    stripped = stripped.replace("'", " ").replace("\u2019", " ")
    result = " ".join(stripped.upper().split())
    for c in result:
        if not (32 <= ord(c) <= 126) or c in "\"'":
            raise ConversionError(f"name {text!r} keeps character {c!r} after normalisation")
    return result


def one_line(text):
    return " ".join(text.split())


# --- States and municipalities ----------------------------------------------------------------

def states():
    rows = read_source("ufs.csv")
    if len(rows) != 27:
        raise ConversionError(f"ufs.csv: {len(rows)} states, expected 27")
    return {r["sigla"]: (r["codigo_ibge"], r["nome"]) for r in rows}


def tb_uf(uf):
    rows = sorted([code, sigla, name] for sigla, (code, name) in uf.items())
    return write_table("TbUf", [("CoUf", 2), ("SgUf", 2), ("NoUf", 19)], rows)


def tb_uf_cep(uf):
    rows = []
    per_state = {}
    for r in read_source("uf_cep.csv"):
        code = uf[r["uf"]][0]
        per_state[code] = per_state.get(code, 0) + 1
        rows.append([code, str(per_state[code]), r["cep_inicial"], r["cep_final"]])
    rows.sort()
    if set(per_state) != {c for c, _ in uf.values()}:
        raise ConversionError("uf_cep.csv: some state has no CEP range")
    return write_table("tbUfCep", [("CoUf", 2), ("IdUf", 1), ("CoCepInicial", 5), ("CoCepFinal", 5)], rows)


# The declaration's municipality-name fields hold 30 characters and the screens copy the table's
# name into them; a longer name is cut there so that the copy still equals the table's name.
DECLARED_NAME_WIDTH = 30


def declared_name(name):
    return plain_upper(name)[:DECLARED_NAME_WIDTH].rstrip()


def municipalities(uf):
    names = read_source("municipios.csv")
    ranges = {}
    for r in read_source("municipio_cep.csv"):
        ranges.setdefault(r["codigo_ibge"], []).append(r)
    code_of_state = {sigla: code for sigla, (code, _) in uf.items()}

    munic = []
    fxcep = []
    for sigla, (code, name) in uf.items():
        munic.append([code, plain_upper(name), "", ""])  # heading of the lookup tree
    for r in names:
        code = r["codigo_ibge"]
        if len(code) != 7 or not code.isdigit() or code[:2] != code_of_state[r["uf"]]:
            raise ConversionError(f"municipios.csv: bad code {code}")
        own = ranges.get(code)
        if not own:
            raise ConversionError(f"municipio_cep.csv: no CEP range for {code}")
        own.sort(key=lambda x: x["cep_inicial"])
        if len(own) > 2:
            raise ConversionError(f"municipio_cep.csv: {code} has more than two ranges")
        single = len(own) == 1 and own[0]["cep_unico"] == "S"
        if single:
            if own[0]["cep_inicial"] != own[0]["cep_final"]:
                raise ConversionError(f"municipio_cep.csv: {code} single CEP with a range")
            munic.append([code, declared_name(r["nome"]), own[0]["cep_inicial"], "0"])
        else:
            munic.append([code, declared_name(r["nome"]), "", "1"])
            second = own[1] if len(own) == 2 else {"cep_inicial": "", "cep_final": ""}
            fxcep.append([code, own[0]["cep_inicial"], own[0]["cep_final"],
                          second["cep_inicial"], second["cep_final"]])
    munic.sort(key=lambda row: row[0])
    fxcep.sort(key=lambda row: row[0])
    check_unique("tb8MUNIC", munic, [0])
    n = write_table("tb8MUNIC", [("CoMunicipio", 7), ("NoMunicipio", 40), ("CoCep", 5), ("InFaixa", 1)], munic)
    m = write_table("tb8FXCEP", [("CoMunicipio", 7), ("CoCep1Inicial", 5), ("CoCep1Final", 5),
                                 ("CoCep2Inicial", 5), ("CoCep2Final", 5)], fxcep)
    return n, m


# --- Activities, legal natures, occupations ---------------------------------------------------

def tb8_cnae():
    rows = []
    for r in read_source("cnae_divisoes.csv"):
        rows.append([r["codigo"], one_line(r["descricao"])])
    divisions = {r[0] for r in rows}
    for r in read_source("cnae_subclasses.csv"):
        code = r["codigo"]
        if len(code) != 7 or not code.isdigit() or code[:2] not in divisions:
            raise ConversionError(f"cnae_subclasses.csv: bad code {code}")
        rows.append([code, one_line(r["descricao"])])
    rows.sort(key=lambda row: row[0])
    check_unique("tb8Cnae", rows, [0])
    return write_table("tb8Cnae", [("CoCnae", 7), ("NoCnae", 200)], rows)


def tb8_natju():
    rows = []
    for r in read_source("natureza_juridica.csv"):
        code = r["codigo"]
        if len(code) != 4 or not code.isdigit():
            raise ConversionError(f"natureza_juridica.csv: bad code {code}")
        rows.append([code, one_line(r["descricao"])])
    rows.sort(key=lambda row: row[0])
    check_unique("tb8NATJU", rows, [0])
    return write_table("tb8NATJU", [("CoNaturezaJuridica", 4), ("NoNaturezaJuridica", 100)], rows)


# Sub-major groups of major group 2 whose occupations the CBO opens to people without a
# completed degree: air and sea navigation, integrative health practices, instructors of
# vocational training, other teaching professionals, communication, the arts, religious
# ministers, gastronomy.
CBO_DEGREE_EXCEPTIONS = ("215", "226", "233", "239", "261", "262", "263", "271")
# Major groups whose work is reading and writing by definition: directors and managers (1),
# professionals (2), technicians (3), administrative workers (4).
CBO_LITERATE_GROUPS = ("1", "2", "3", "4")


def cbo_flags(code):
    if len(code) != 6:
        return "0", "0"
    needs_degree = code.startswith("2") and not code.startswith(CBO_DEGREE_EXCEPTIONS)
    needs_literacy = code.startswith(CBO_LITERATE_GROUPS)
    return ("1" if needs_literacy else "0"), ("1" if needs_degree else "0")


def tb8_cbo():
    rows = []
    for r in read_source("cbo.csv"):
        code = r["codigo"]
        if not code.isdigit():
            raise ConversionError(f"cbo.csv: bad code {code}")
        if len(code) == 1:
            continue  # the lookup tree starts at the sub-major groups
        if len(code) not in (2, 3, 4, 6):
            raise ConversionError(f"cbo.csv: unexpected code length {code}")
        ana, cbo = cbo_flags(code)
        rows.append([code, one_line(r["titulo"]), ana, cbo])
    rows.sort(key=lambda row: row[0])
    check_unique("tb8cbo", rows, [0])
    return write_table("tb8cbo", [("CoCbo", 6), ("NoCbo", 200), ("InCriticaAna", None), ("InCriticaCbo", None)], rows)


# --- The small code lists of the declaration --------------------------------------------------

NACIONALIDADE = [
    ("10", "Brasileira"),
    ("20", "Naturalizado"),
    ("21", "Argentina"),
    ("22", "Boliviana"),
    ("23", "Chilena"),
    ("24", "Paraguaia"),
    ("25", "Uruguaia"),
    ("30", "Alemã"),
    ("31", "Belga"),
    ("32", "Britânica"),
    ("34", "Canadense"),
    ("35", "Espanhola"),
    ("36", "Norte-americana"),
    ("37", "Francesa"),
    ("38", "Suíça"),
    ("39", "Italiana"),
    ("41", "Japonesa"),
    ("42", "Chinesa"),
    ("43", "Coreana"),
    ("45", "Portuguesa"),
    ("48", "Outras latino-americanas"),
    ("49", "Outras asiáticas"),
    ("50", "Outras"),
]

INSTRUCAO = [
    ("01", "Analfabeto, inclusive o que, embora tenha recebido instrução, não se alfabetizou"),
    ("02", "Até o 5º ano incompleto do ensino fundamental (antiga 4ª série) ou alfabetizado sem ter frequentado escola regular"),
    ("03", "5º ano completo do ensino fundamental (antiga 4ª série)"),
    ("04", "Do 6º ao 9º ano do ensino fundamental incompleto (antiga 5ª à 8ª série)"),
    ("05", "Ensino fundamental completo"),
    ("06", "Ensino médio incompleto"),
    ("07", "Ensino médio completo"),
    ("08", "Educação superior incompleta"),
    ("09", "Educação superior completa"),
    ("10", "Mestrado"),
    ("11", "Doutorado"),
]

TIPO_ADMISSAO = [
    ("1", "Admissão de empregado no primeiro emprego"),
    ("2", "Admissão de empregado com emprego anterior (reemprego)"),
    ("3", "Transferência de empregado oriundo de estabelecimento da mesma empresa ou de outra empresa, com ônus para a cedente"),
    ("4", "Transferência de empregado oriundo de estabelecimento da mesma empresa ou de outra empresa, sem ônus para a cedente"),
    ("5", "Reintegração"),
    ("6", "Recondução (específico para servidor público)"),
    ("7", "Reversão ou readaptação (específico para servidor público)"),
    ("8", "Requisição (específico para servidor público)"),
    ("9", "Exercício provisório ou descentralizado de servidor oriundo do mesmo órgão ou de outro órgão ou entidade"),
]

RACA = [
    ("1", "Indígena"),
    ("2", "Branca"),
    ("4", "Preta"),
    ("6", "Amarela"),
    ("8", "Parda"),
    ("9", "Não informado"),
]

VINCULO = [
    ("10", "Trabalhador urbano vinculado a empregador pessoa jurídica por contrato de trabalho regido pela CLT, por prazo indeterminado"),
    ("15", "Trabalhador urbano vinculado a empregador pessoa física por contrato de trabalho regido pela CLT, por prazo indeterminado"),
    ("20", "Trabalhador rural vinculado a empregador pessoa jurídica por contrato de trabalho regido pela Lei nº 5.889/1973, por prazo indeterminado"),
    ("25", "Trabalhador rural vinculado a empregador pessoa física por contrato de trabalho regido pela Lei nº 5.889/1973, por prazo indeterminado"),
    ("30", "Servidor regido pelo regime jurídico único (federal, estadual e municipal) e militar, vinculado a regime próprio de previdência"),
    ("31", "Servidor regido pelo regime jurídico único (federal, estadual e municipal) e militar, vinculado ao regime geral de previdência social"),
    ("35", "Servidor público não efetivo (demissível ad nutum ou admitido por legislação especial, não regido pela CLT)"),
    ("40", "Trabalhador avulso (trabalho administrado pelo sindicato ou pelo órgão gestor de mão de obra), com depósito de FGTS"),
    ("50", "Trabalhador temporário, regido pela Lei nº 6.019/1974"),
    ("55", "Aprendiz contratado nos termos do art. 428 da CLT, regulamentado pelo Decreto nº 5.598/2005"),
    ("60", "Trabalhador urbano vinculado a empregador pessoa jurídica por contrato de trabalho regido pela CLT, por tempo determinado ou obra certa"),
    ("65", "Trabalhador urbano vinculado a empregador pessoa física por contrato de trabalho regido pela CLT, por tempo determinado ou obra certa"),
    ("70", "Trabalhador rural vinculado a empregador pessoa jurídica por contrato de trabalho regido pela Lei nº 5.889/1973, por prazo determinado"),
    ("75", "Trabalhador rural vinculado a empregador pessoa física por contrato de trabalho regido pela Lei nº 5.889/1973, por prazo determinado"),
    ("80", "Diretor sem vínculo empregatício para o qual a empresa ou entidade tenha optado pelo recolhimento do FGTS, ou dirigente sindical"),
    ("90", "Contrato de trabalho por prazo determinado, regido pela Lei nº 9.601/1998"),
    ("95", "Contrato de trabalho por tempo determinado, regido pela Lei nº 8.745/1993, com a redação dada pela Lei nº 9.849/1999"),
    ("96", "Contrato de trabalho por prazo determinado, regido por lei estadual"),
    ("97", "Contrato de trabalho por prazo determinado, regido por lei municipal"),
]

DESLIGAMENTO = [
    ("10", "Rescisão de contrato de trabalho por justa causa e iniciativa do empregador ou demissão de servidor"),
    ("11", "Rescisão de contrato de trabalho sem justa causa por iniciativa do empregador ou exoneração de ofício de servidor de cargo efetivo ou exoneração de cargo em comissão"),
    ("12", "Término do contrato de trabalho"),
    ("20", "Rescisão com justa causa por iniciativa do empregado (rescisão indireta)"),
    ("21", "Rescisão sem justa causa por iniciativa do empregado ou exoneração de cargo efetivo a pedido do servidor"),
    ("22", "Posse em outro cargo inacumulável (específico para servidor público)"),
    ("30", "Transferência de empregado entre estabelecimentos da mesma empresa ou para outra empresa, com ônus para a cedente"),
    ("31", "Transferência de empregado entre estabelecimentos da mesma empresa ou para outra empresa, sem ônus para a cedente"),
    ("32", "Readaptação (específico para servidor público)"),
    ("40", "Mudança de regime trabalhista"),
    ("50", "Reforma de militar para a reserva remunerada"),
    ("60", "Falecimento"),
    ("62", "Falecimento decorrente de acidente do trabalho típico (que ocorre no exercício de atividades profissionais a serviço da empresa)"),
    ("63", "Falecimento decorrente de acidente do trabalho de trajeto (ocorrido no trajeto residência-trabalho-residência)"),
    ("64", "Falecimento decorrente de doença profissional"),
    ("70", "Aposentadoria por tempo de contribuição, com rescisão contratual"),
    ("71", "Aposentadoria por tempo de contribuição, sem rescisão contratual"),
    ("72", "Aposentadoria por idade, com rescisão contratual"),
    ("73", "Aposentadoria por invalidez, decorrente de acidente do trabalho"),
    ("74", "Aposentadoria por invalidez, decorrente de doença profissional"),
    ("75", "Aposentadoria compulsória"),
    ("76", "Aposentadoria por invalidez, exceto a decorrente de doença profissional ou acidente do trabalho"),
    ("78", "Aposentadoria por idade, sem rescisão contratual"),
    ("79", "Aposentadoria especial, com rescisão contratual"),
    ("80", "Aposentadoria especial, sem rescisão contratual"),
]

TIPO_SALARIO = [
    ("1", "Mensal"),
    ("2", "Quinzenal"),
    ("3", "Semanal"),
    ("4", "Diário"),
    ("5", "Horário"),
    ("6", "Tarefa"),
    ("7", "Outros"),
]

AFASTAMENTO = [
    ("10", "Acidente do trabalho típico"),
    ("20", "Acidente do trabalho de trajeto"),
    ("30", "Doença relacionada ao trabalho"),
    ("40", "Doença não relacionada ao trabalho"),
    ("50", "Licença-maternidade"),
    ("60", "Serviço militar obrigatório"),
    ("70", "Licença sem vencimento/remuneração"),
]

DEFICIENCIA = [
    ("1", "Física"),
    ("2", "Auditiva"),
    ("3", "Visual"),
    ("4", "Mental"),
    ("5", "Múltipla"),
    ("6", "Reabilitado"),
]

MESES = ["Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto",
         "Setembro", "Outubro", "Novembro", "Dezembro"]

# The public account that receives the union tax when there is no union entity: accepted on
# both sides (employers' and workers' entities).
CONTA_PUBLICA_SINDICAL = "52847193004101"


def code_list(table, fields, entries, width_of_code):
    rows = [[code, text] for code, text in entries]
    for code, _ in entries:
        if len(code) != width_of_code or not code.isdigit():
            raise ConversionError(f"{table}: bad code {code}")
    check_unique(table, rows, [0])
    return write_table(table, fields, rows)


def small_lists():
    counts = {}
    counts["tb8NACIO"] = code_list("tb8NACIO", [("CoNacionalidade", 2), ("NoNacionalidade", 30)], NACIONALIDADE, 2)
    counts["tb8INSTR"] = code_list("tb8INSTR", [("CoInstrucao", 2), ("NoInstrucao", 150)], INSTRUCAO, 2)
    counts["tb8TPADM"] = code_list("tb8TPADM", [("CoTipoAdmissao", 1), ("NoTipoAdmissao", 190)], TIPO_ADMISSAO, 1)
    counts["Tb8raca"] = code_list("Tb8raca", [("CoRaca", 1), ("NoRaca", 160)], RACA, 1)
    counts["tb8vinc"] = code_list("tb8vinc", [("CoVinculo", 2), ("NoVinculo", 150)], VINCULO, 2)
    counts["tb8DESL"] = code_list("tb8DESL", [("CoCausaDesligamento", 2), ("NoCausaDesligamento", 190)], DESLIGAMENTO, 2)
    counts["tb8TPSAL"] = code_list("tb8TPSAL", [("CoTipoSalarioContratual", 1), ("NoTipoSalarioContratual", 10)], TIPO_SALARIO, 1)
    counts["tb8Afast"] = code_list("tb8Afast", [("CoAfastamento", 2), ("NoAfastamento", 50)], AFASTAMENTO, 2)
    counts["tbDefi"] = code_list("tbDefi", [("CoTipoDeficiencia", 1), ("NoTipoDeficiencia", 50)], DEFICIENCIA, 1)
    counts["TB8BASE"] = write_table("TB8BASE", [("MeDataBase", 2), ("NoMesDataBase", 9)],
                                    [[f"{i + 1:02d}", m] for i, m in enumerate(MESES)])
    counts["tbSindic"] = write_table("tbSindic", [("CoCnpjCentrSindical", 14)], [])
    counts["tbEmpreg"] = write_table("tbEmpreg", [("CoCnpjEmpregador", 14)], [[CONTA_PUBLICA_SINDICAL]])
    counts["tbTrab"] = write_table("tbTrab", [("CoCnpjTrabalhadores", 14)], [[CONTA_PUBLICA_SINDICAL]])
    counts["PISINDEV"] = write_table("PISINDEV", [("CoPisPasep", 11), ("NoEmpregado", 73)], [])
    return counts


def main():
    try:
        uf = states()
        counts = {"TbUf": tb_uf(uf), "tbUfCep": tb_uf_cep(uf)}
        counts["tb8MUNIC"], counts["tb8FXCEP"] = municipalities(uf)
        counts["tb8Cnae"] = tb8_cnae()
        counts["tb8NATJU"] = tb8_natju()
        counts["tb8cbo"] = tb8_cbo()
        counts.update(small_lists())
    except ConversionError as e:
        print(f"convert.py: {e}", file=sys.stderr)
        return 1
    for table in sorted(counts, key=str.lower):
        print(f"{table:10} {counts[table]:6} rows")
    return 0


if __name__ == "__main__":
    sys.exit(main())
