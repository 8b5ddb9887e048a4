#pragma once
// One setting code: what a planner chooses and keeps from one run to the next
// (selections, period, views, colours, flashing, refresh, queue columns,
// tooltips, paths), stored across tsvrq001, tsvrq002 and tsvrq003.
#include "records/binding.h"
#include "records/datetime.h"
#include "records/status.h"
#include "records/value_list.h"

#include <string>
#include <vector>

// Colours are Windows colour values: red in the low byte, then green, blue.
constexpr int Rgb(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

class CSettingCodeDetailsBinding;

class CUserSettings {
public:
    // Defaults that depend on today and the time of day are taken from the
    // clock once, here.
    CUserSettings();

    bool operator==(const CUserSettings& other) const { return seco == other.seco; }

    void FromBinding(const CSettingCodeDetailsBinding& row);

    std::string qroEngineMachine;
    std::string qropath;
    std::string acpo;
    std::string orpo;
    std::string seco;
    std::string dsca;
    int vers = 1;
    CDateTime pbst;
    CDateTime pbet;
    CDateTime tost;
    CDateTime toet;
    unsigned char uset = 0;
    std::string kwpa;
    int vidt = 0;
    int vitt = 0;
    std::string scse;
    std::string sase;
    std::string skse;
    std::string avse;
    std::string cfse;
    unsigned char vfro = 1;
    unsigned char vplo = 1;
    unsigned char vrlo = 1;
    unsigned char vcmo = 1;
    unsigned char vcoo = 1;
    unsigned char vcao = 1;
    unsigned char vclo = 1;
    unsigned char vfrp = 1;
    unsigned char vrlp = 1;
    unsigned char vfip = 1;
    unsigned char vtrp = 1;
    unsigned char vcmp = 1;
    std::string dsuo = "1";
    std::string dsua = "1";
    int dspr = 1;
    unsigned char aurf = 0;
    int rein = 0;
    std::string obdc = "1";
    std::string abdc = "1";
    int grid = 0;
    int plmd = 0;
    int rlst = 0;
    int rlen = 0;
    unsigned char flyn = 0;
    int flin = 0;
    int ftna = 0;
    int fonr = 0;
    int fonc = 0;
    int fint = 0;
    int bcna = Rgb(244, 246, 250);
    int cfro = Rgb(0, 128, 192);
    int cplo = Rgb(249, 191, 134);
    int crlo = Rgb(60, 166, 63);
    int ccmo = Rgb(88, 103, 114);
    int ccoo = Rgb(64, 0, 128);
    int ccao = Rgb(255, 255, 128);
    int cclo = Rgb(128, 128, 0);
    int crla = 0;
    int cfrp = Rgb(0, 128, 192);
    int crlp = Rgb(181, 167, 87);
    int cflp = Rgb(0, 128, 0);
    int ctrp = Rgb(0, 128, 0);
    int ccmp = Rgb(0, 128, 0);
    std::string cpts;
    std::string csrp;
    std::string cavb;
    int bcrs = Rgb(142, 163, 201);
    int bcrv = Rgb(189, 208, 238);
    int bctv = Rgb(142, 163, 201);
    int bcsa = Rgb(192, 192, 192);
    int sybl = 0;
    int syem = 0;
    int syap = 0;
    int syaa = 0;
    int prsh = 10;
    std::string tobe = "00";
    std::string tobc = "00";
    std::string tabe = "00";
    std::string tabo = "00";
    std::string tpbc = "00";
    std::string tpbo = "00";
    int catm = Rgb(181, 167, 87);
    int cdtm = Rgb(0, 128, 0);
    int cctm = Rgb(128, 128, 0);
    int cjtm = Rgb(64, 0, 128);
    int crtm = Rgb(88, 103, 114);
    unsigned char alsk = 1;
    int cvma = 0;
    int vmaf = 0;
    int cvmi = 0;
    int vmif = 0;
    CDateTime cvst;
    int cvmt = 0;
    int cvmc = 1;
};

// The statuses of orders and activities the selection shows (vfro to vclo),
// in the order every statement lists them: 5, 10, 15, 20, 23, 35, 25.
std::vector<WorkStatus> ShownWorkStatuses(const CUserSettings& settings);

// The joined row of a setting code's three tables (tsvrq001.*, tsvrq002.*,
// tsvrq003.*; the seco of the last two is not bound). Rows are numbered as
// the record reads them; see Row below.
class CSettingCodeDetailsBinding : public CRecordBinding {
public:
    CSettingCodeDetailsBinding();

    enum Row : size_t {
        seco = 1, dsca, vers, pbst, pbet, tost, toet, uset, vidt, vitt, scse, sase, skse, dspr, aurf,
        rein, obdc, abdc, grid, plmd, rlst, rlen,
        vfro, vplo, vrlo, vcmo, vcoo, vcao, vclo, dsuo, dsua, flyn, flin, ftna, fonr, fonc, bcna, cfro,
        cplo, crlo, ccmo, ccoo, ccao, cclo, sybl, syem, syap, syaa, orpo, acpo, avse, cavb, fint, tobe,
        tobc, tabe, tabo, tpbc, tpbo, catm, cdtm, cctm, cjtm, crtm, alsk, cvma, vmaf, cvmi, vmif, cvmt,
        cvmc, cvst,
        cfse, vfrp, vrlp, vfip, vtrp, vcmp, crla, cfrp, crlp, cflp, ctrp, ccmp, cpts, csrp, bcrs, bcrv,
        bctv, bcsa, prsh, qropath, qroEngineMachine, kwpa,
        kRowCount = kwpa
    };
};

// The one-column row of the setting-code list.
class CSettingCodeListBinding : public CRecordBinding {
public:
    CSettingCodeListBinding() : CRecordBinding({BindText(1, 10)}) {}
    // The bound text as it is (a NULL column gives "").
    void GetSettingCode(std::string& code) const;
};

struct SettingsKey {
    const std::string& operator()(const CUserSettings& s) const { return s.seco; }
};

class CUserSettingsList : public CKeyedList<CUserSettings, SettingsKey> {
public:
    // Removes the first element with the same seco; nothing when absent.
    void Remove(CUserSettings settings);
    // The first element with the argument's seco (exact), copied into it.
    bool Find(CUserSettings& settings);
};
