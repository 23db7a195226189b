inherited frmGltb07: TfrmGltb07
  inherited pgOption: TExtPageControl
    inherited tsOption1: TTabSheet
      object spMonth: TSelectPanel
        Left = 8
        Top = 6
        Width = 410
        Height = 45
        Caption = '选择会计年月'
        Style = sp_Range
        ValueType = vt_String
        CanOpenWin = False
        UseVertical = False
        GlyphIndex = 8
        TabOrder = 0
        OnExit = spMonthExit
        OnKeyPress = spMonthKeyPress
      end
      object gb01: TGroupBox
        Left = 8
        Top = 56
        Width = 410
        Height = 45
        Caption = '选择科目级次'
        TabOrder = 1
        object lbl07: TLabel
          Left = 10
          Top = 20
          Caption = '截止科目级次'
          FocusControl = ed07
        end
        object ed07: TEdit
          Left = 96
          Top = 16
          Width = 40
          Height = 21
          TabOrder = 0
          OnExit = ed07Exit
          OnKeyPress = ed07KeyPress
        end
        object chk08: TBitCheckBox
          Left = 170
          Top = 18
          Width = 200
          Height = 17
          Caption = '仅打印末级科目'
          TabOrder = 1
          OnClick = chk08Click
        end
      end
      object sp02: TSelectPanel
        Left = 8
        Top = 106
        Width = 410
        Height = 80
        Caption = '选择科目编号'
        Style = sp_Range
        ValueType = vt_String
        CanOpenWin = True
        UseVertical = True
        GlyphIndex = 84
        ChildHints.Strings = (
          '用户自定输入方式'
          '[F2]会计科目信息查询'
          '会计科目信息查询'
          '[F2]会计科目信息查询'
          '会计科目信息查询'
          '多选-己选择的信息'
          '多选-信息开窗'
          '多选-删除一笔信息'
          '多选-删除己选信息')
        TabOrder = 2
      end
      object chk07: TBitCheckBox
        Left = 8
        Top = 196
        Width = 120
        Height = 17
        Caption = '打印外币金额'
        TabOrder = 3
        OnClick = chk07Click
      end
      object lbl06: TLabel
        Left = 140
        Top = 198
        Caption = '选择币种'
        FocusControl = ed06
      end
      object ed06: TEdit
        Left = 200
        Top = 194
        Width = 60
        Height = 21
        Color = clBtnFace
        Hint = '[F2]币种信息查询'
        TabOrder = 4
        OnExit = ed06Exit
      end
      object F2Button1: TF2Button
        Left = 262
        Top = 194
        Width = 21
        Height = 21
        Hint = '币种信息查询'
        F2Control = ed06
        GlyphIndex = 44
        Gap = 2
      end
      object sp01: TSelectPanel
        Left = 8
        Top = 224
        Width = 410
        Height = 45
        Caption = '选择日期'
        Style = sp_Range
        ValueType = vt_Date
        GlyphIndex = 9
        TabOrder = 5
        Visible = False
      end
    end
    object TabSheet1: TTabSheet
      Caption = '高级选项'
      PageIndex = 1
      object chk03: TBitCheckBox
        Left = 8
        Top = 12
        Width = 300
        Height = 17
        Caption = '打印期初为零且当期无异动科目'
        TabOrder = 0
      end
      object chk05: TBitCheckBox
        Left = 8
        Top = 36
        Width = 300
        Height = 17
        Caption = '打印非货币性科目'
        TabOrder = 1
      end
      object chk04: TBitCheckBox
        Left = 8
        Top = 60
        Width = 300
        Height = 17
        Caption = '包含未过账凭证'
        TabOrder = 2
      end
      object chkTotal: TBitCheckBox
        Left = 8
        Top = 84
        Width = 300
        Height = 17
        Caption = '资产负债类别不同做小计'
        Checked = True
        TabOrder = 3
      end
    end
  end
end
