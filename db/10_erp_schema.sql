-- The ERP tables the planning board reads and writes, as far as it uses
-- them, and the board's own tables in the ERP database (setting codes and
-- saved filters). Column order and count follow the tables where readers take
-- "SELECT table.*" rows by position; columns the board never names carry
-- neutral names and exist only to keep those positions. ERP codes are
-- fixed-width char(n); booleans are 0/1 small integers.

-- Service orders: 67 columns.
CREATE TABLE tssoc200 (
    orno char(9),
    ccfg char(8),
    lcad char(9),
    cprj char(9),
    ordt timestamp,
    osta integer,
    cwoc char(6),
    csar char(3),
    emno char(9),
    ccco char(3),
    blyn smallint,
    ityn smallint,
    crit char(6),
    ordu double precision,  -- hours
    tvdu double precision,  -- hours
    pstm timestamp,
    pftm timestamp,
    estm timestamp,
    lftm timestamp,
    otim smallint,
    appo smallint,
    rsrp smallint,
    tstm timestamp,
    astm timestamp,
    aftm timestamp,
    sx26 char(1),
    sx27 char(1),
    sx28 char(1),
    sx29 char(1),
    sx30 char(1),
    sx31 char(1),
    sx32 char(1),
    sx33 char(1),
    sx34 char(1),
    sx35 char(1),
    sx36 char(1),
    sx37 char(1),
    sx38 char(1),
    sx39 char(1),
    sx40 char(1),
    csco char(9),
    csqu char(9),
    sx43 char(1),
    sx44 char(1),
    sx45 char(1),
    sx46 char(1),
    sx47 char(1),
    sx48 char(1),
    sx49 char(1),
    sx50 char(1),
    sx51 char(1),
    sx52 char(1),
    sx53 char(1),
    sx54 char(1),
    stbp char(9),
    sx56 char(1),
    sx57 char(1),
    sx58 char(1),
    sx59 char(1),
    sx60 char(1),
    emer smallint,
    sx62 char(1),
    ract timestamp,
    sx64 char(1),
    stna varchar(35),
    sx66 char(1),
    cstp char(3)
);

-- Service-order activities: 53 columns.
CREATE TABLE tssoc210 (
    orno char(9),
    acln integer,
    crac char(16),
    dsca varchar(30),
    cstp char(3),
    ax06 char(1),
    cagr char(6),
    ccfg char(8),
    crob char(50),
    oseq char(30),
    ax11 char(1),
    ax12 char(1),
    ax13 char(1),
    ccll char(9),
    ax15 char(1),
    ax16 char(1),
    ax17 char(1),
    crtc char(3),
    prpr integer,
    cupr integer,
    obpr integer,
    cprl char(10),
    cstn char(10),
    ax24 char(1),
    ax25 char(1),
    ax26 char(1),
    ax27 char(1),
    ax28 char(1),
    asta integer,
    skla char(4),
    sklb char(4),
    sklc char(4),
    ax33 char(1),
    ax34 char(1),
    ax35 char(1),
    ax36 char(1),
    ax37 char(1),
    ax38 char(1),
    ax39 char(1),
    ax40 char(1),
    ax41 char(1),
    ax42 char(1),
    ax43 char(1),
    ax44 char(1),
    acdu double precision,  -- hours
    appo smallint,
    pstm timestamp,
    pftm timestamp,
    estm timestamp,
    lftm timestamp,
    astm timestamp,
    aftm timestamp,
    ax53 char(1)
);

-- Assignment lines of activities to engineers: 13 columns.
CREATE TABLE tssoc206 (
    orno char(9),
    asln integer,
    acln integer,
    emno char(9),
    dltm timestamp,
    actm timestamp,
    rjtm timestamp,
    pstm timestamp,
    pftm timestamp,
    astm timestamp,
    aftm timestamp,
    jctm timestamp,
    ltct timestamp
);

-- Audit rows: one per written key, its last UTC write time and action (I, U, D).
CREATE TABLE tssoc200_audit (
    orno char(9),
    time timestamp,
    action char(1)
);

CREATE TABLE tssoc210_audit (
    orno char(9),
    acln integer,
    time timestamp,
    action char(1)
);

CREATE TABLE tssoc206_audit (
    orno char(9),
    asln integer,
    acln integer,
    time timestamp,
    action char(1)
);

-- Planned activities: 36 columns.
CREATE TABLE tsspc200 (
    ccfg char(8),
    crac char(16),
    aseq integer,
    dsca varchar(30),
    px05 char(1),
    cagr char(6),
    cstp char(3),
    cwoc char(6),
    px09 char(1),
    crob char(50),
    oseq char(30),
    esct timestamp,
    psct timestamp,
    pfct timestamp,
    lfct timestamp,
    clst timestamp,
    px17 char(1),
    px18 char(1),
    adur double precision,  -- hours
    trtm double precision,  -- hours
    skla char(4),
    sklb char(4),
    sklc char(4),
    px24 char(1),
    appo smallint,
    stat integer,
    px27 char(1),
    px28 char(1),
    px29 char(1),
    px30 char(1),
    px31 char(1),
    px32 char(1),
    px33 char(1),
    orno char(9),
    acln integer,
    px36 char(1)
);

-- Configuration objects: 45 columns.
CREATE TABLE tscfg200 (
    ccfg char(8),
    crob char(50),
    oseq char(30),
    dsca varchar(50),
    ox05 char(1),
    ox06 char(1),
    ox07 char(1),
    ox08 char(1),
    ox09 char(1),
    ox10 char(1),
    cwoc char(6),
    ox12 char(1),
    ox13 char(1),
    ox14 char(1),
    ox15 char(1),
    ox16 char(1),
    ox17 char(1),
    csar char(3),
    ox19 char(1),
    ox20 char(1),
    ox21 char(1),
    emno char(9),
    ox23 char(1),
    ox24 char(1),
    ox25 char(1),
    ox26 char(1),
    ox27 char(1),
    ox28 char(1),
    ox29 char(1),
    ox30 char(1),
    ox31 char(1),
    ox32 char(1),
    ox33 char(1),
    ox34 char(1),
    ox35 char(1),
    ox36 char(1),
    ox37 char(1),
    ox38 char(1),
    ox39 char(1),
    ox40 char(1),
    ox41 char(1),
    ox42 char(1),
    cdel char(9),
    ox44 char(1),
    ox45 char(1)
);

-- Configurations: 28 columns.
CREATE TABLE tscfg220 (
    ccfg char(8),
    dsca varchar(50),
    gx03 char(1),
    gx04 char(1),
    gx05 char(1),
    cwoc char(6),
    csar char(3),
    gx08 char(1),
    teca char(9),
    tecb char(9),
    ctyp char(3),
    gx12 char(1),
    gx13 char(1),
    tecr char(9),
    gx15 char(1),
    cadr char(9),
    gx17 char(1),
    crtc char(3),
    ccap double precision,
    ucap double precision,
    gx21 char(1),
    gx22 char(1),
    gx23 char(1),
    gx24 char(1),
    gx25 char(1),
    gx26 char(1),
    cprl char(10),
    gx28 char(1)
);

-- Service types.
CREATE TABLE tsmdm030 (
    cstp char(3),
    dsca varchar(30),
    txta varchar(50),
    cwoc char(6),
    plan smallint
);

-- Service centres.
CREATE TABLE tsmdm100 (
    cwoc char(6),
    dsca varchar(30),
    wctp integer,
    cmwc char(6),
    ccal char(9)
);

-- Service areas.
CREATE TABLE tsmdm105 (
    csar char(3),
    dsca varchar(30),
    artp integer,
    cmsa char(3),
    cwoc char(6)
);

-- Skills.
CREATE TABLE tsmdm130 (
    skll char(4),
    dsca varchar(30)
);

-- Skills of engineers.
CREATE TABLE tsmdm135 (
    emno char(9),
    skll char(4)
);

-- Service engineers: 9 columns.
CREATE TABLE tsmdm140 (
    emno char(9),
    dsca varchar(35),
    cemp char(9),
    csar char(3),
    cdep char(6),
    ctyp char(3),
    rate double precision,
    cwoc char(6),
    ccal char(9)
);

-- Availability types.
CREATE TABLE tcccp001 (
    ract char(6),
    dsca varchar(30)
);

-- Calendar lines: availability of a calendar per type and period.
CREATE TABLE tcccp030 (
    ccal char(9),
    ract char(6),
    stdt timestamp,
    endt timestamp,
    ustm timestamp,
    uftm timestamp,
    ahrs varchar(19)
);

-- Addresses: 8 columns.
CREATE TABLE tccom130 (
    cadr char(9),
    nama varchar(35),
    namc varchar(30),
    hono char(10),
    name varchar(30),
    pstc char(10),
    ccty char(3),
    telp varchar(15)
);

-- Response times.
CREATE TABLE tsclm020 (
    crtm char(3),
    dsca varchar(30),
    cuni char(9),
    rstm double precision,
    arrt double precision,
    fixt double precision
);

-- Priority time scales.
CREATE TABLE tsclm024 (
    sltt double precision,
    dsca varchar(30)
);

-- Company number and ERP back-end version, both as texts.
CREATE TABLE tsparameters (
    comp varchar(10),
    backendversion varchar(10)
);

-- Full synchronisations by the planning-data synchroniser (UTC).
CREATE TABLE tsfullsyncs (
    tablename varchar(30),
    starttime timestamp,
    finishtime timestamp
);

-- Tables the synchroniser is writing (in_use 1).
CREATE TABLE tstables (
    tablename varchar(30),
    in_use integer
);


-- The planning board's own tables in the ERP database: setting codes (one
-- row per code in each of tsvrq001..3, read joined by position) and the
-- queue's saved filters. Columns in the order the readers bind them.

CREATE TABLE tsvrq001 (
    seco varchar(10),
    dsca varchar(30),
    vers integer,
    pbst timestamp,
    pbet timestamp,
    tost time,
    toet time,
    uset smallint,
    vidt integer,
    vitt integer,
    scse varchar(1200),
    sase varchar(1200),
    skse varchar(1200),
    dspr integer,
    aurf smallint,
    rein integer,
    obdc varchar(3),
    abdc varchar(3),
    grid integer,
    plmd integer,
    rlst integer,
    rlen integer
);

CREATE TABLE tsvrq002 (
    seco varchar(10),
    vfro smallint,
    vplo smallint,
    vrlo smallint,
    vcmo smallint,
    vcoo smallint,
    vcao smallint,
    vclo smallint,
    dsuo varchar(3),
    dsua varchar(3),
    flyn smallint,
    flin integer,
    ftna integer,
    fonr integer,
    fonc integer,
    bcna integer,
    cfro integer,
    cplo integer,
    crlo integer,
    ccmo integer,
    ccoo integer,
    ccao integer,
    cclo integer,
    sybl integer,
    syem integer,
    syap integer,
    syaa integer,
    orpo varchar(76),
    acpo varchar(78),
    avse varchar(1200),
    cavb varchar(1200),
    fint integer,
    tobe varchar(72),
    tobc varchar(72),
    tabe varchar(74),
    tabo varchar(74),
    tpbc varchar(44),
    tpbo varchar(44),
    catm integer,
    cdtm integer,
    cctm integer,
    cjtm integer,
    crtm integer,
    alsk smallint,
    cvma integer,
    vmaf integer,
    cvmi integer,
    vmif integer,
    cvmt integer,
    cvmc integer,
    cvst timestamp
);

CREATE TABLE tsvrq003 (
    seco varchar(10),
    cfse varchar(8),
    vfrp smallint,
    vrlp smallint,
    vfip smallint,
    vtrp smallint,
    vcmp smallint,
    crla integer,
    cfrp integer,
    crlp integer,
    cflp integer,
    ctrp integer,
    ccmp integer,
    cpts varchar(1200),
    csrp varchar(1200),
    bcrs integer,
    bcrv integer,
    bctv integer,
    bcsa integer,
    prsh integer,
    qropath varchar(254),
    qroEngineMachine varchar(254),
    kwpa varchar(199)
);

-- The database numbers filters as they are inserted.
CREATE SEQUENCE filters_cflt_seq;
CREATE TABLE Filters (
    cflt integer DEFAULT nextval('filters_cflt_seq'),
    seco varchar(10),
    tviw integer,
    fltr varchar(60)
);

CREATE TABLE FilterConditions (
    cflt integer,
    seqn integer,
    cfld integer,
    oper integer,
    valu varchar(254)
);
