#include "cli/Commands.h"

namespace orvan::cli {

// Each command's entry point, defined in its Command<Name>.cpp.
int RunVersion(const Args& args);
int RunSimulate(const Args& args);
int RunScan(const Args& args);
int RunLines(const Args& args);
int RunCompare(const Args& args);
int RunDemo(const Args& args);
int RunRecord(const Args& args);
int RunTranscode(const Args& args);
int RunDevices(const Args& args);
int RunDesktop(const Args& args);
int RunInfo(const Args& args);
int RunConvert(const Args& args);
int RunBuild(const Args& args);
int RunExport(const Args& args);
int RunMotor(const Args& args);
int RunMarkers(const Args& args);
int RunRecover(const Args& args);
int RunCalibrate(const Args& args);
int RunMerge(const Args& args);

std::span<const Command> AllCommands()
{
    static const Command commands[] = {
        {"version", "", "print the program version", RunVersion},
        {"simulate",
         "OUT_FOLDER [--size WxH] [--frames N] [--object NAME] [--sweep DIR] [--noise SIGMA]\n"
         "                         [--wobble DEG] [--seed N] [--lit] [--jpeg]\n"
         "       orvan-cli simulate OUT_FOLDER --studio [--size WxH] [--frames N] [--noise SIGMA] [--seed N]\n"
         "                         [--photos N] [--board 9x6] [--square 25] [--wall-board 6x10] [--wall-square 25]\n"
         "       orvan-cli simulate OUT_FOLDER --studio --views N [--step DEG] [--size WxH] [--frames N] [--noise SIGMA]\n"
         "                         [--seed N] [--photos N]",
         "write a synthetic scan: BMP frames, marker file and true depth map; with --studio, the perspective "
         "studio: chessboard photos, frames of a room corner with a board on each wall and the truth; with --views, "
         "the object on a turntable turned by --step degrees (360/N) between sweeps: one studio folder per view and "
         "the true poses (turntable.yml)",
         RunSimulate},
        {"scan",
         "INPUT --markers FILE.mcf [--xyz OUT.xyz] [-o OUT.osc|OUT.omd] [--sweep vertical|horizontal]\n"
         "                     [--band wide|mid|narrow] [--isolation N] [--area X1,Y1,X2,Y2]\n"
         "                     [--texture FIRST..LAST] [--stack FIRST..LAST] [--data-folder DIR]\n"
         "                     [--auto-isolation] [--finder brightness|laser-colour|laser-minus-texture]\n"
         "                     [--laser red|green|blue] [--journal]\n"
         "       orvan-cli scan INPUT --camera CAMERA.yml --texture FIRST..LAST --wall-board 7x5 [--wall-square 25]\n"
         "                     [--sweep vertical|horizontal] [--isolation N] [--area X1,Y1,X2,Y2] [--finder ...]\n"
         "                     [--laser ...] [--max-residual MM] (--xyz OUT.xyz | --ply OUT.ply | -o OUT.osc)",
         "scan a folder of BMP frames or a video file as a \"Pre Scan\" session (Reset, optionally Grab "
         "Texture "
         "on frames FIRST..LAST, a second stacked grab and Auto isolation level, Start, every later frame, "
         "Finish) "
         "and write its points (--xyz) or its scan or model file with the texture (-o); laser-minus-texture "
         "subtracts the texture grabbed on frames FIRST..LAST; with --camera, a calibrated scan: the walls' boards "
         "found in the laser-off frames FIRST..LAST give the walls' planes, each frame's laser plane rests on both "
         "walls and the points are in millimetres in the camera frame (X right, Y down, Z forward)",
         RunScan},
        {"lines",
         "INPUT [--sweep vertical|horizontal] [--isolation N]\n"
         "                      [--finder brightness|laser-colour|laser-minus-texture] [--laser "
         "red|green|blue]\n"
         "                      [--texture FIRST..LAST]",
         "print the laser position found in every column (row) of every frame as CSV; laser-minus-texture "
         "subtracts the mean of frames FIRST..LAST",
         RunLines},
        {"compare", "SCAN.xyz TRUTH", "compare scanned points with a true depth map (or scene folder)",
         RunCompare},
        {"demo", "[--keep FOLDER] [scene options of simulate]",
         "simulate a scene, scan it and compare the result with the truth", RunDemo},
        {"devices", "", "list the video devices with their frame sizes and inputs", RunDevices},
        {"record",
         "OUT.avi --seconds N [--device NAME] [--size WxH] [--mjpeg] [--prealloc-mb MB]\n"
         "                       [--data-folder DIR]",
         "record a camera (default: the synthetic camera) to a lossless AVI file", RunRecord},
        {"transcode", "IN OUT.wmv [--start N] [--stop M]",
         "re-encode frames N..M of a video file (default: all) into a WMV file", RunTranscode},
        {"desktop", "register|unregister [--yes|--no] [--lib-dir DIR]",
         "register or unregister the scan and model file types with the desktop", RunDesktop},
        {"info", "FILE.osc|FILE.omd",
         "print what a scan or model file holds: version, capture device, resolution, frame rate, texture "
         "size, points",
         RunInfo},
        {"convert", "IN.osc|IN.omd OUT.osc|OUT.omd", "convert between scan files and model files",
         RunConvert},
        {"build",
         "IN.osc|IN.omd [--patch LIMIT] [--smooth vl,hl,vh,hh,sub]\n"
         "                     [--clip top=N,bottom=N,back=N,front=N,left=N,right=N]",
         "build the surface of a scan or model (outlier removal, patch, smooth, clip) and print its triangle "
         "count",
         RunBuild},
        {"export",
         "IN.osc|IN.omd OUT.ext [--textured [--texture PICTURE]] [--xyz-rgb]\n"
         "                         [--patch LIMIT] [--smooth vl,hl,vh,hh,sub] [--clip SIDE=N,...]",
         "build the surface of a scan and export it (obj stl dxf wrl xyz raw ply dae rib omd)", RunExport},
        {"motor",
         "detect|run [--trains N] [--direction 1|2] [--delay-ms D] [--train-size S] [--settle-ms T] "
         "[--simulate [--attached N] [--error TEXT]]",
         "find the USB I/O device of the sweep motor, or run N step trains on it", RunMotor},
        {"markers",
         "make --sweep vertical|horizontal --line AX,AY,BX,BY,ZA,ZB --line ... --line ... [--calibrator]\n"
         "                         -o OUT.mcf",
         "set the three marker lines (left or top, middle, right or bottom) as the marker buttons set them "
         "and write them as a marker file",
         RunMarkers},
        {"recover", "JOURNAL|DATA_FOLDER -o OUT.osc|OUT.omd",
         "write the scan an interrupted session left in its journal (the data folder's \"journal\") as a scan "
         "or model file",
         RunRecover},
        {"calibrate",
         "camera PHOTOS... [--board 9x6] [--square 25] (-o CAMERA.yml | --data-folder DIR [--camera-name NAME])",
         "calibrate the camera from photos of a printed chessboard (picture files, folders of pictures or a video "
         "file): prints the RMS reprojection error, fx, fy, cx, cy and the distortion and writes them to a camera "
         "file (in the data folder: calibration/NAME-WxH.yml)",
         RunCalibrate},
        {"merge", "VIEW.osc VIEW.osc... -o MODEL.ply [--depth 9] [--project MERGE.json] [--wall-distance MM]",
         "merge calibrated scans of one object from several sides: drops the walls, aligns the views (prints each "
         "pair's overlap and RMS residual, names a pair that does not align), fuses them into one closed mesh with "
         "the scans' colours (prints its vertices, faces and whether it is closed) and writes it as a binary PLY in "
         "millimetres; --project also writes the views' files and poses",
         RunMerge},
    };
    return commands;
}

} // namespace orvan::cli
