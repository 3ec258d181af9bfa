# cmake -DFFMPEG=ffmpeg -DOUTDIR=dir -P make_media.cmake
# Makes the sample web's clip from ffmpeg's test pattern: 4 s at 320x180 without sound, as
# WebM (VP8), as MP4 (H.264 baseline) and as an HLS stream of two 2 s MPEG-TS segments; and
# a longer HLS stream, 30 s in thirty 1 s segments at a low rate (long.m3u8, long0.ts ...),
# whose segments tell how far a player has got.
set(source -f lavfi -i testsrc=size=320x180:rate=25:duration=4)
set(long_source -f lavfi -i testsrc=size=320x180:rate=10:duration=30)
set(quiet -hide_banner -loglevel error -nostdin -y)
set(h264 -c:v libx264 -profile:v baseline -preset veryfast -pix_fmt yuv420p -an)

function(run_ffmpeg)
  run_ffmpeg_on("${source}" ${ARGN})
endfunction()

function(run_ffmpeg_on input)
  execute_process(COMMAND ${FFMPEG} ${quiet} ${input} ${ARGN}
                  WORKING_DIRECTORY ${OUTDIR} RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "ffmpeg failed (${result}): ${error}")
  endif()
endfunction()

file(MAKE_DIRECTORY ${OUTDIR})
run_ffmpeg(-c:v libvpx -b:v 150k -deadline realtime -cpu-used 8 -an clip.webm)
run_ffmpeg(${h264} -movflags +faststart clip.mp4)
# A key frame every 2 s, so the stream cuts into exactly seg0.ts and seg1.ts.
run_ffmpeg(${h264} -g 50 -keyint_min 50 -sc_threshold 0 -f hls -hls_time 2
           -hls_playlist_type vod -hls_segment_filename seg%d.ts index.m3u8)
foreach(name clip.webm clip.mp4 index.m3u8 seg0.ts seg1.ts)
  if(NOT EXISTS ${OUTDIR}/${name})
    message(FATAL_ERROR "ffmpeg did not make ${name}")
  endif()
endforeach()
if(EXISTS ${OUTDIR}/seg2.ts)
  message(FATAL_ERROR "the HLS stream has more segments than the sample web serves")
endif()
# A key frame every second (10 frames), so each segment starts with one.
run_ffmpeg_on("${long_source}" ${h264} -b:v 40k -g 10 -keyint_min 10 -sc_threshold 0 -f hls -hls_time 1
              -hls_playlist_type vod -hls_segment_filename long%d.ts long.m3u8)
foreach(n RANGE 29)
  if(NOT EXISTS ${OUTDIR}/long${n}.ts)
    message(FATAL_ERROR "ffmpeg did not make long${n}.ts")
  endif()
endforeach()
if(EXISTS ${OUTDIR}/long30.ts)
  message(FATAL_ERROR "the long HLS stream has more segments than the sample web serves")
endif()
