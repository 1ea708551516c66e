/*
 * The decision map's operations run on a 2D context. web/map_canvas_2d.cpp
 * writes a map down as operations (codes as its Op numbers them); they run
 * here, in the map's worker or on the page's own thread (map_worker.js).
 */
mergeInto(LibraryManager.library, {
  // Runs in the worker too, made of its source: it is self-contained, and
  // written without what a minifier targeting older engines turns into
  // helpers of its own (destructuring, spreading, for-of), which the worker
  // would not have.
  //
  // Runs the count operations of ops (a Float64Array) on ctx. texts holds
  // the UTF-8 of the texts the operations name, end to end, each named by
  // where it starts in bytes and its length; canvasOf(index) is the canvas
  // of the context of that index, for a copy.
  $mapRunOps: function(ctx, ops, texts, canvasOf) {
    const decoder = new TextDecoder();
    const text = function(at) { return decoder.decode(texts.subarray(ops[at], ops[at] + ops[at + 1])); };
    const channel = function(x) { return Math.round(Math.min(1, Math.max(0, x)) * 255); };
    const style = function(at) { return 'rgba(' + channel(ops[at]) + ', ' + channel(ops[at + 1]) + ', ' +
        channel(ops[at + 2]) + ', ' + Math.min(1, Math.max(0, ops[at + 3])) + ')'; };
    let i = 0;
    while (i < ops.length) {
      switch (ops[i]) {
      case 0: ctx.save(); i += 1; break;
      case 1: ctx.restore(); i += 1; break;
      case 2: ctx.translate(ops[i + 1], ops[i + 2]); i += 3; break;
      case 3: ctx.scale(ops[i + 1], ops[i + 2]); i += 3; break;
      case 4: ctx.beginPath(); i += 1; break;
      case 5: ctx.moveTo(ops[i + 1], ops[i + 2]); i += 3; break;
      case 6: ctx.lineTo(ops[i + 1], ops[i + 2]); i += 3; break;
      case 7: ctx.arc(ops[i + 1], ops[i + 2], ops[i + 3], ops[i + 4], ops[i + 5], ops[i + 6] !== 0); i += 7; break;
      case 8: ctx.closePath(); i += 1; break;
      case 9: ctx.rect(ops[i + 1], ops[i + 2], ops[i + 3], ops[i + 4]); i += 5; break;
      case 10: ctx.fillStyle = style(i + 1); i += 5; break;
      case 11: ctx.lineWidth = ops[i + 1]; i += 2; break;
      case 12: ctx.setLineDash(Array.from(ops.subarray(i + 2, i + 2 + ops[i + 1]))); i += 2 + ops[i + 1]; break;
      case 13: ctx.lineCap = 'butt'; i += 1; break;
      case 14:
        ctx.save();
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
        ctx.restore();
        i += 1;
        break;
      case 15: ctx.fill(); ctx.beginPath(); i += 1; break;
      case 16: ctx.stroke(); ctx.beginPath(); i += 1; break;
      case 17: ctx.clip(); ctx.beginPath(); i += 1; break;
      case 18: ctx.clip(); i += 1; break;
      case 19: ctx.font = text(i + 1); i += 3; break;
      case 20: ctx.fillText(text(i + 3), ops[i + 1], ops[i + 2]); i += 5; break;
      case 21:
        ctx.save();
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.drawImage(canvasOf(ops[i + 1]), 0, 0);
        ctx.restore();
        i += 2;
        break;
      case 22: ctx.strokeStyle = style(i + 1); i += 5; break;
      case 23: ctx.textAlign = ['left', 'center', 'right'][ops[i + 1]]; i += 2; break;
      default: throw new Error('map drawing: no operation ' + ops[i]);
      }
    }
  }
});
