# cmake -DFFMPEG=ffmpeg -DOUTDIR=dir -P make_streams.cmake
# Makes the ten kinds of test stream of the native player from ffmpeg's test patterns,
# small and quick to encode (low resolution, few frames): H.264 and HEVC in MPEG-TS HLS and
# in MP4, fMP4 HLS, AES-128 HLS, three qualities behind a master playlist, a 60 s film and a
# 12 s advert (other picture, size and segment length) that the sample web splices, and a
# 12 s stream of 1 s segments whose later segments the sample web refuses.
set(quiet -hide_banner -loglevel error -nostdin -y)
set(h264 -c:v libx264 -preset ultrafast -tune zerolatency -pix_fmt yuv420p)
set(hevc -c:v libx265 -preset ultrafast -pix_fmt yuv420p -x265-params log-level=error)
set(sound -c:a aac -b:a 32k -ac 1 -ar 22050)
# A key frame every second at 10 frames a second, so segments cut where asked.
set(keys -g 10 -keyint_min 10 -sc_threshold 0)
set(vod -f hls -hls_playlist_type vod)

function(pattern out size seconds)
  set(${out} -f lavfi -i testsrc2=size=${size}:rate=10:duration=${seconds}
             -f lavfi -i sine=frequency=440:duration=${seconds} PARENT_SCOPE)
endfunction()

function(run folder)
  file(MAKE_DIRECTORY ${OUTDIR}/${folder})
  execute_process(COMMAND ${FFMPEG} ${quiet} ${ARGN}
                  WORKING_DIRECTORY ${OUTDIR}/${folder} RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "ffmpeg failed in ${folder} (${result}): ${error}")
  endif()
endfunction()

pattern(small 320x180 6)
run(h264-ts ${small} ${h264} ${keys} ${sound} ${vod} -hls_time 2 -hls_segment_filename seg%d.ts index.m3u8)
run(hevc-ts ${small} ${hevc} ${keys} ${sound} ${vod} -hls_time 2 -hls_segment_filename seg%d.ts index.m3u8)
run(h264-mp4 ${small} ${h264} ${keys} ${sound} -movflags +faststart film.mp4)
run(hevc-mp4 ${small} ${hevc} ${keys} ${sound} -tag:v hvc1 -movflags +faststart film.mp4)
run(fmp4 ${small} ${h264} ${keys} ${sound} ${vod} -hls_time 2 -hls_segment_type fmp4
    -hls_fmp4_init_filename init.mp4 -hls_segment_filename seg%d.m4s index.m3u8)
# The key is fixed: the stream only has to be encrypted, not secret.
run(aes ${small} ${h264} ${keys} ${sound} ${vod} -hls_time 2 -hls_enc 1
    -hls_enc_key 000102030405060708090a0b0c0d0e0f -hls_enc_key_url key.bin
    -hls_segment_filename seg%d.ts index.m3u8)
foreach(quality 480x270:400k 320x180:200k 160x90:80k)
  string(REPLACE ":" ";" fields ${quality})
  list(GET fields 0 size)
  list(GET fields 1 rate)
  pattern(variant ${size} 6)
  run(master/${size} ${variant} ${h264} -b:v ${rate} ${keys} ${sound} ${vod} -hls_time 2
      -hls_segment_filename seg%d.ts index.m3u8)
endforeach()
file(WRITE ${OUTDIR}/master/master.m3u8 "#EXTM3U
#EXT-X-STREAM-INF:BANDWIDTH=450000,RESOLUTION=480x270
480x270/index.m3u8
#EXT-X-STREAM-INF:BANDWIDTH=250000,RESOLUTION=320x180
320x180/index.m3u8
#EXT-X-STREAM-INF:BANDWIDTH=110000,RESOLUTION=160x90
160x90/index.m3u8
")
# The film in 4 s segments; the advert in 3 s segments, another pattern at another size.
pattern(film 320x180 60)
run(spliced ${film} ${h264} -b:v 60k ${keys} ${sound} ${vod} -hls_time 4 -hls_segment_filename film%d.ts film.m3u8)
run(spliced -f lavfi -i smptebars=size=256x144:rate=10:duration=12 -f lavfi -i sine=frequency=880:duration=12
    ${h264} ${keys} ${sound} ${vod} -hls_time 3 -hls_segment_filename ad%d.ts ad.m3u8)
pattern(gone 320x180 12)
run(broken ${gone} ${h264} ${keys} ${sound} ${vod} -hls_time 1 -hls_segment_filename seg%d.ts index.m3u8)
