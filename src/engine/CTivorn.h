#pragma once

#include "archive/ResDatFile.h"
#include "engine/CProperties.h"
#include "engine/CVektorPoziomow.h"

/// The exercise engine, one per exercise window. Opens the resource archive
/// beside the program and prepares the log when constructed; holds the content
/// for the engine's whole life.
class CTivorn {
public:
    /// Opens <program folder>/qel_Tivorn.dat (a missing file leaves the archive
    /// with Status() -1), then creates the log folders and purges old logs.
    CTivorn();
    CTivorn(const CTivorn&) = delete;
    CTivorn& operator=(const CTivorn&) = delete;

    /// Fills `levels` from the archive's descriptor; 1 on success, 0 on failure.
    int LoadContent();
    /// Logs the items whose pictures the archive lacks.
    void CheckResources();

    /// Reads the settings panel into `settings` and logs them ("Właściwości: ").
    /// A number field without an integer shows an error message and stops the
    /// reading there: what was read keeps its new value, nothing is logged.
    void SetPropertiesFormForm();

    /// First member: everything built later may read from it.
    RESDATFILE archive;
    CVektorPoziomow levels;
    CProperties settings;
};
