#pragma once
// What the session start and end ask of the ERP client: the check of its
// configuration file and the first calls of the ERP session. The document
// talks to the ERP session library only through this, so the start-up can
// be driven in tests without an ERP behind it.
#include "records/order_record.h"

#include <memory>
#include <string>

class CErpLink {
public:
    virtual ~CErpLink() = default;

    // Loads a ".kwc" configuration file; true with the ProgID and host it names.
    virtual bool LoadConfiguration(const std::string& path, std::string& progId, std::string& host) = 0;
    // 0 connected; 1 not registered, 2 no memory, 3 cannot be created.
    virtual int Connect(const std::string& progId) = 0;
    virtual void SetVersion(const std::string& version) = 0;
    virtual void SetCompany(int company) = 0;
    // Each false when the call failed, in whatever way.
    virtual bool GetFirstDayWeek(int& firstDayOfWeek, int& secondValue) = 0;
    virtual bool GetPlanningMethod(long& method) = 0;
    virtual bool GetParameterData(std::string& data) = 0;
    virtual void Disconnect() = 0;

    // ---- What the ERP now holds of an order, for the document's refresh.
    // Each gives the call's return value as text ("-1" when the call
    // failed) and the answer in *output, left as it was when there is none.
    // Called from the scheduling worker too: a link serialises its calls.
    virtual std::string GetFullOrderDetails(const COrderRecord& order, std::string* output);
    virtual std::string GetAllActivitiesDetails(const COrderRecord& order, std::string* output);
    virtual std::string GetAllAssignmentsDetails(const COrderRecord& order, std::string* output);
    virtual std::string GetAllEngineerDetails(const COrderRecord& order, std::string* output);
    // ---- end of the refresh queries

    // The maximum interruption in hours (0 with back-end version 6, which
    // has none); false when the call failed, hours then 0.
    virtual bool GetMaximumInterruption(double& hours);
};

// The link to the ERP client this program is built with.
std::unique_ptr<CErpLink> CreateErpLink();
