#!/usr/bin/env python3
"""Deterministic demo data for the planning board's test database.

Writes SQL (PostgreSQL, plain INSERTs) to stdout or --output, sized by the
number of engineers, service orders, activities per order and days of the
planning window. The same arguments always give the same rows.

    db/generate_demo.py --engineers 20 --orders 200 --activities 3 --days 14 | psql ...
"""
import argparse
import datetime as dt
import random
import sys

CENTRES = [("AMS", "Amsterdam"), ("RTM", "Rotterdam"), ("UTR", "Utrecht"), ("EIN", "Eindhoven")]
AREAS = [("N1", "North"), ("S1", "South"), ("E1", "East"), ("W1", "West")]
SKILLS = [("ELEC", "Electrical"), ("MECH", "Mechanical"), ("HYDR", "Hydraulics"), ("SOFT", "Software"), ("COOL", "Cooling")]
TYPES = [("INS", "Installation"), ("REP", "Repair"), ("MNT", "Maintenance"), ("INP", "Inspection")]
AVAIL = [("WORK", "Working time"), ("STBY", "Stand-by"), ("HOL", "Holiday")]
FIRST = ["Anna", "Bram", "Chloë", "Daan", "Eva", "Finn", "Greta", "Hugo", "Iris", "Jens", "Kim", "Lars", "Mila", "Noah", "Olaf", "Pia"]
LAST = ["de Vries", "Jansen", "O'Brien", "Bakker", "Visser", "Smit", "Meijer", "Mulder", "de Groot", "Bos", "Vos", "Peters"]
STREETS = ["Keizersgracht", "Coolsingel", "Oudegracht", "Stratumseind", "Damrak", "Lijnbaan", "Vredenburg", "Markt"]
ORDER_STATUSES = [5, 5, 10, 10, 10, 15, 15, 20]
PLAN_STATUSES = [5, 10, 15]  # Free, Released, Final


def lit(value):
    if value is None:
        return "NULL"
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, (int, float)):
        return repr(value)
    if isinstance(value, dt.datetime):
        return "'" + value.strftime("%Y-%m-%d %H:%M:%S") + "'"
    if isinstance(value, dt.time):
        return "'" + value.strftime("%H:%M:%S") + "'"
    return "N'" + str(value).replace("'", "''") + "'"


class Writer:
    def __init__(self, out):
        self.out = out

    def rows(self, table, columns, rows, batch=500):
        for i in range(0, len(rows), batch):
            chunk = rows[i:i + batch]
            self.out.write("INSERT INTO %s (%s) VALUES\n" % (table, ", ".join(columns)))
            self.out.write(",\n".join("(" + ", ".join(lit(v) for v in r) + ")" for r in chunk))
            self.out.write(";\n")


def generate(args, out):
    rnd = random.Random(args.seed)
    start = dt.datetime.strptime(args.start, "%Y-%m-%d")
    w = Writer(out)
    out.write("-- demo data: engineers=%d orders=%d activities=%d days=%d seed=%d start=%s\n"
              % (args.engineers, args.orders, args.activities, args.days, args.seed, args.start))

    w.rows("tsparameters", ["comp", "backendversion"], [("100", "6")])
    w.rows("tsmdm100", ["cwoc", "dsca", "wctp", "cmwc", "ccal"],
           [(c, "Service centre " + n, 1, c, "CAL" + c) for c, n in CENTRES])
    w.rows("tsmdm105", ["csar", "dsca", "artp", "cmsa", "cwoc"],
           [(a, n + " area", 1, a, CENTRES[i % len(CENTRES)][0]) for i, (a, n) in enumerate(AREAS)])
    w.rows("tsmdm130", ["skll", "dsca"], SKILLS)
    w.rows("tsmdm030", ["cstp", "dsca", "txta", "cwoc", "plan"], [(c, n, "", "", 1) for c, n in TYPES])
    w.rows("tcccp001", ["ract", "dsca"], AVAIL)
    w.rows("tsclm020", ["crtm", "dsca", "cuni", "rstm", "arrt", "fixt"],
           [("R4", "Within 4 hours", "h", 4.0, 2.0, 8.0), ("R24", "Next day", "h", 24.0, 8.0, 48.0)])
    w.rows("tsclm024", ["sltt", "dsca"], [(4.0, "Urgent"), (24.0, "Normal"), (72.0, "Low")])
    w.rows("tstables", ["tablename", "in_use"], [(t, 0) for t in ("tssoc200", "tssoc206", "tssoc210", "tcccp030")])

    engineers = []
    for i in range(args.engineers):
        centre = CENTRES[i % len(CENTRES)][0]
        area = AREAS[i % len(AREAS)][0]
        name = "%s %s" % (FIRST[i % len(FIRST)], LAST[(i // len(FIRST) + i) % len(LAST)])
        own_calendar = "CALE%04d" % i if i % 5 == 4 else ""
        engineers.append(("E%05d" % (i + 1), name, "", area, "", "", 1.0, centre, own_calendar))
    w.rows("tsmdm140", ["emno", "dsca", "cemp", "csar", "cdep", "ctyp", "rate", "cwoc", "ccal"], engineers)
    w.rows("tsmdm135", ["emno", "skll"],
           [(e[0], SKILLS[(k + j) % len(SKILLS)][0]) for k, e in enumerate(engineers) for j in range(1 + k % 3)])

    # Calendar lines: a working day 08:00-17:00 on weekdays for every calendar in use.
    calendars = ["CAL" + c for c, _ in CENTRES] + [e[8] for e in engineers if e[8]]
    lines = []
    for cal in calendars:
        for d in range(args.days):
            day = start + dt.timedelta(days=d)
            if day.weekday() >= 5:
                continue
            lines.append((cal, "WORK", day, day + dt.timedelta(days=1), day.replace(hour=8), day.replace(hour=17), "9 hrs"))
    w.rows("tcccp030", ["ccal", "ract", "stdt", "endt", "ustm", "uftm", "ahrs"], lines)

    addresses, configurations, objects = [], [], []
    n_cfg = max(1, args.orders // 4)
    for i in range(n_cfg):
        cadr = "A%06d" % (i + 1)
        addresses.append((cadr, "Site %d" % (i + 1), STREETS[i % len(STREETS)], str(1 + i % 200), CENTRES[i % len(CENTRES)][1],
                          "%04d AB" % (1000 + i % 9000), "NL", ""))
        techs = [engineers[(i + k) % len(engineers)][0] if engineers else "" for k in range(3)]
        configurations.append(("CF%05d" % (i + 1), "Installation %d" % (i + 1), CENTRES[i % len(CENTRES)][0],
                               AREAS[i % len(AREAS)][0], techs[0], techs[1], "", techs[2], cadr, "", 0.0, 0.0, ""))
        for o in range(2):
            objects.append(("CF%05d" % (i + 1), "OBJ-%d" % (o + 1), "%d" % (o + 1), "Unit %d.%d" % (i + 1, o + 1),
                            CENTRES[i % len(CENTRES)][0], AREAS[i % len(AREAS)][0], techs[o], cadr))
    w.rows("tccom130", ["cadr", "nama", "namc", "hono", "name", "pstc", "ccty", "telp"], addresses)
    w.rows("tscfg220", ["ccfg", "dsca", "cwoc", "csar", "teca", "tecb", "ctyp", "tecr", "cadr", "crtc", "ccap", "ucap", "cprl"],
           configurations)
    w.rows("tscfg200", ["ccfg", "crob", "oseq", "dsca", "cwoc", "csar", "emno", "cdel"], objects)

    orders, activities, lines206, planned = [], [], [], []
    for i in range(args.orders):
        # Every tenth order is on the first configuration, so the object
        # views have a busy configuration to show; its engineer stays the one
        # of the order's own configuration.
        own = configurations[i % n_cfg]
        cfg = configurations[0] if i % 10 == 5 else own
        status = ORDER_STATUSES[rnd.randrange(len(ORDER_STATUSES))]
        day = start + dt.timedelta(days=rnd.randrange(max(1, args.days)))
        begin = day.replace(hour=8 + rnd.randrange(8), minute=15 * rnd.randrange(4))
        duration = 1.0 + rnd.randrange(8) / 2.0
        planned_order = status >= 10
        engineer = own[4] if planned_order else ""
        orno = "SO%07d" % (i + 1)
        pstm = begin if planned_order else None
        pftm = begin + dt.timedelta(hours=duration) if planned_order else None
        orders.append((orno, cfg[0], cfg[8], "", day - dt.timedelta(days=7), status, cfg[2], cfg[3], engineer,
                       0, 0, "", duration, 0.5, pstm, pftm, day.replace(hour=7), day.replace(hour=18), 0, 0, 0,
                       None, None, None, "", "", "", 1 if i % 17 == 0 else 0, None, "Customer %d" % (i % 97 + 1),
                       TYPES[i % len(TYPES)][0]))
        t = begin
        for a in range(args.activities):
            acln = (a + 1) * 10
            act_duration = duration / max(1, args.activities)
            act_pstm = t if planned_order else None
            act_pftm = t + dt.timedelta(hours=act_duration) if planned_order else None
            activities.append((orno, acln, "ACT-%d" % (a + 1), "Step %d of %s" % (a + 1, orno), TYPES[i % len(TYPES)][0], "",
                               cfg[0], "OBJ-%d" % (a % 2 + 1), "%d" % (a % 2 + 1), "", "R4", 1, 1, 1, "", "",
                               status, SKILLS[a % len(SKILLS)][0], "", "", act_duration, 0, act_pstm, act_pftm,
                               day.replace(hour=7), day.replace(hour=18), None, None))
            if planned_order and engineer:
                lines206.append((orno, a + 1, acln, engineer, None, None, None, act_pstm, act_pftm, None, None, None, None))
            t = act_pftm or t
        if i % 3 == 0:
            # A plan line on either object of the configuration; one that
            # became this order's first activity is linked to it (Released),
            # the others are Free, Released or Final in turn.
            obj = (i // 30) % 2 + 1
            stat = 10 if planned_order else PLAN_STATUSES[(i // 3) % len(PLAN_STATUSES)]
            planned.append((cfg[0], "PM-%d" % (i % 5), i + 1, "Preventive maintenance", "", TYPES[2][0], cfg[2],
                            "OBJ-%d" % obj, "%d" % obj, day.replace(hour=7), begin, begin + dt.timedelta(hours=2),
                            day.replace(hour=18), None, 2.0, 0.5, SKILLS[0][0], "", "", 0, stat,
                            orno if planned_order else "", 10 if planned_order else 0))
    w.rows("tssoc200", ["orno", "ccfg", "lcad", "cprj", "ordt", "osta", "cwoc", "csar", "emno", "blyn", "ityn", "crit", "ordu",
                        "tvdu", "pstm", "pftm", "estm", "lftm", "otim", "appo", "rsrp", "tstm", "astm", "aftm", "csco", "csqu",
                        "stbp", "emer", "ract", "stna", "cstp"], orders)
    w.rows("tssoc210", ["orno", "acln", "crac", "dsca", "cstp", "cagr", "ccfg", "crob", "oseq", "ccll", "crtc", "prpr", "cupr",
                        "obpr", "cprl", "cstn", "asta", "skla", "sklb", "sklc", "acdu", "appo", "pstm", "pftm", "estm", "lftm",
                        "astm", "aftm"], activities)
    w.rows("tssoc206", ["orno", "asln", "acln", "emno", "dltm", "actm", "rjtm", "pstm", "pftm", "astm", "aftm", "jctm", "ltct"],
           lines206)
    w.rows("tsspc200", ["ccfg", "crac", "aseq", "dsca", "cagr", "cstp", "cwoc", "crob", "oseq", "esct", "psct", "pfct", "lfct",
                        "clst", "adur", "trtm", "skla", "sklb", "sklc", "appo", "stat", "orno", "acln"], planned)

    # One setting code showing the whole demo window.
    end = start + dt.timedelta(days=max(0, args.days - 1))
    centres = "".join("^" + c for c, _ in CENTRES)
    w.rows("tsvrq001", ["seco", "dsca", "vers", "pbst", "pbet", "tost", "toet", "uset", "vidt", "vitt", "scse", "sase", "skse",
                        "dspr", "aurf", "rein", "obdc", "abdc", "grid", "plmd", "rlst", "rlen"],
           [("DEMO", "Demo planning", 1, start, end, dt.time(8), dt.time(17), 1, 0, 1, centres, "", "", 0, 0, 5, "", "", 0, 0, 7, 14)])
    # The colours a new setting code starts with (Windows colour values:
    # red in the low byte), so the demo's bars and blocks are not black.
    def rgb(r, g, b):
        return r | (g << 8) | (b << 16)
    colours002 = {"bcna": rgb(244, 246, 250), "cfro": rgb(0, 128, 192), "cplo": rgb(249, 191, 134),
                  "crlo": rgb(60, 166, 63), "ccmo": rgb(88, 103, 114), "ccoo": rgb(64, 0, 128),
                  "ccao": rgb(255, 255, 128), "cclo": rgb(128, 128, 0), "catm": rgb(181, 167, 87),
                  "cdtm": rgb(0, 128, 0), "cctm": rgb(128, 128, 0), "cjtm": rgb(64, 0, 128), "crtm": rgb(88, 103, 114)}
    colours003 = {"cfrp": rgb(0, 128, 192), "crlp": rgb(181, 167, 87), "cflp": rgb(0, 128, 0), "ctrp": rgb(0, 128, 0),
                  "ccmp": rgb(0, 128, 0), "bcrs": rgb(142, 163, 201), "bcrv": rgb(189, 208, 238),
                  "bctv": rgb(142, 163, 201), "bcsa": rgb(192, 192, 192)}
    w.rows("tsvrq002", ["seco", "vfro", "vplo", "vrlo", "vcmo", "vcoo", "vcao", "vclo", "flin", "fonr", "orpo", "acpo"]
           + list(colours002), [("DEMO", 1, 1, 1, 1, 0, 0, 0, 0, 0, "", "") + tuple(colours002.values())])
    # The object views show the configuration with the most planned
    # activities in the window, and every planned-activity status.
    work = {}
    for a in activities:
        if a[22] is not None:
            work[a[6]] = work.get(a[6], 0) + 1
    shown = min(work, key=lambda c: (-work[c], c)) if work else ""
    w.rows("tsvrq003", ["seco", "cfse", "vfrp", "vrlp", "vfip", "vtrp", "vcmp", "qropath", "qroEngineMachine", "kwpa"]
           + list(colours003), [("DEMO", shown, 1, 1, 1, 1, 1, "", "", "") + tuple(colours003.values())])


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--engineers", type=int, default=20)
    p.add_argument("--orders", type=int, default=200)
    p.add_argument("--activities", type=int, default=3, help="activities per order")
    p.add_argument("--days", type=int, default=14, help="days of the planning window")
    p.add_argument("--start", default="2024-03-04", help="first day of the window (YYYY-MM-DD)")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--output", default="-")
    args = p.parse_args(argv)
    if min(args.engineers, args.orders, args.activities, args.days) < 0:
        p.error("sizes cannot be negative")
    out = sys.stdout if args.output == "-" else open(args.output, "w", encoding="utf-8")
    with out:
        generate(args, out)


if __name__ == "__main__":
    main()
