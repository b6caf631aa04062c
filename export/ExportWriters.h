#pragma once
// One writer per export format. Each reads the surface (or, for the point formats, the grid) of
// job.scan, reports through the reporter, tells its own failure text when it cannot create its
// file, and throws ExportWriteError when writing fails after that.

#include "core/Reporter.h"
#include "export/ExportJob.h"

namespace orvan {

void WriteObjFile(const ExportJob& job, Reporter& reporter);     // .obj with .mtl
void WriteVrmlFile(const ExportJob& job, Reporter& reporter);    // .wrl
void WriteStlFile(const ExportJob& job, Reporter& reporter);     // .stl
void WriteRawFile(const ExportJob& job, Reporter& reporter);     // .raw
void WriteXyzFile(const ExportJob& job, Reporter& reporter);     // .xyz, points only
void WriteXyzRgbFile(const ExportJob& job, Reporter& reporter);  // .xyz, points with colours
void WriteDxfFile(const ExportJob& job, Reporter& reporter);     // .dxf
void WriteColladaFile(const ExportJob& job, Reporter& reporter); // .dae
void WritePlyFile(const ExportJob& job, Reporter& reporter);     // .ply
void WriteRibFile(const ExportJob& job, Reporter& reporter);     // .rib

// The pause the mesh writers make after reporting completion.
inline constexpr int kWriterPause_ms = 150;

} // namespace orvan
